// Finding text in a scrollback of 1,000,000 stored lines: one word that
// occurs once, at the oldest line, found from the newest text back; and
// counting every match of a word that stands in every line. Each figure is
// printed once more at exit with its goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "text/brel_text_finder.h"
#include "text/brel_textctrl_model.h"

namespace {

constexpr long line_count = 1000000;
double once_ms = -1, count_ms = -1;
size_t counted = 0;

// 80-column lines in four coloured runs, as the game sends them: words of
// mixed case, "the" once per line, the rare word only in line 0.
std::unique_ptr<brel_textctrl_model> &scrollback() {
  static std::unique_ptr<brel_textctrl_model> model;
  if (model) return model;
  model = std::make_unique<brel_textctrl_model>();
  int widths[256];
  for (int &w : widths) w = 7;
  model->set_metrics(widths, 14);
  model->set_client_size(100 * 7, 1000);
  const rgb_color colors[] = {{170, 0, 0}, {0, 170, 0}, {255, 255, 85}, {160, 160, 160}};
  const char *runs[4] = {"You see The Old Well ", "and a narrow path lead", "ing north into a dark",
                         " forest of grey pines\n"};
  for (long line = 0; line < line_count; ++line) {
    for (int r = 0; r < 4; ++r) {
      model->set_colors(colors[r], color_black);
      model->append_text(line == 0 && r == 1 ? "and a narrow Quagmire " : runs[r]);
    }
  }
  return model;
}

void BM_find_once_a_million_lines_up(benchmark::State &state) {
  const brel_textctrl_store &store = scrollback()->store();
  const brel_text_finder finder("quagmire");
  brel_text_match match;
  for (auto _ : state) {
    if (!finder.find_before(store, text_end_position(store), &match)) state.SkipWithError("not found");
    benchmark::DoNotOptimize(match);
  }
  if (match.start.chunk != 1) state.SkipWithError("found in the wrong place");
}

void BM_count_common_word(benchmark::State &state) {
  const brel_textctrl_store &store = scrollback()->store();
  const brel_text_finder finder("the");
  for (auto _ : state) {
    counted = finder.count_from(store, brel_text_position{});
    benchmark::DoNotOptimize(counted);
  }
  if (counted != (size_t)line_count) state.SkipWithError("wrong count");
}

// Google Benchmark reports the times; these keep the per-run mean for the summary.
class summary_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      const double ms = run.GetAdjustedRealTime();  // both run in milliseconds
      if (run.benchmark_name().find("find_once") != std::string::npos) once_ms = ms;
      if (run.benchmark_name().find("count_common") != std::string::npos) count_ms = ms;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(BM_find_once_a_million_lines_up)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_count_common_word)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  scrollback();  // built before any timing
  summary_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printf("find one word 1,000,000 lines up: %.1f ms (goal < 50 ms); count %zu matches of a common word in "
         "1,000,000 lines: %.1f ms (goal < 200 ms)\n",
         once_ms, counted, count_ms);
  benchmark::Shutdown();
  return 0;
}
