// The whole incoming path without a window: stream parser, a sink that routes
// display text to an ANSI interpreter over a text control model (appending and
// wrapping at 80 columns, as the main scrollback does) and dispatches records
// through the tag table; beside the cheapest byte-at-a-time switch loop over
// the same bytes. The summary line gives the path as a share of the loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "draw/brel_font.h"
#include "game_stream.h"
#include "net/brel_stream_parser.h"
#include "net/tagged_dispatch.h"
#include "text/ansi_interpreter.h"
#include "text/brel_textctrl_model.h"

namespace {

using namespace game_stream_bench;

constexpr double path_goal = 0.25;

// Counts what reaches the records' owners.
struct counting_records {
  long records = 0;
  brel_record_table table;
  counting_records() {
    for (int k = 0; k < (int)brel_record_kind::count; k++)
      table.attach((brel_record_kind)k, [this](const brel_record &) { records++; });
    table.set_gate(brel_record_kind::sound, [] { return false; });
  }
};

brel_font &bench_font() {
  static brel_font font(9, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal);
  return font;
}

// The main scrollback without its window: what the main window's link does
// with each chunk, down to keeping the newest line in view once per chunk.
class scrollback_sink : public brel_stream_sink {
 public:
  scrollback_sink() : interpreter_(model_) {
    model_.set_text_font(&bench_font());
    model_.set_client_size(80 * model_.char_width('M'), 600);
    model_.set_wrap(true);
  }
  void begin_chunk() override { interpreter_.set_received_text(false); }
  void end_chunk() override {
    if (!interpreter_.received_text()) return;
    interpreter_.scroll_to_end();
    redraws++;
  }
  void route_display_text(const char *text, int length) override { interpreter_.receive_text(text, length); }
  void process_tagged_data(const char *tag, const char *payload, int length) override {
    dispatch_tagged_data(handlers.table, tag, payload, length);
  }
  void set_masked() override {}
  void set_unmasked() override {}
  void system_beep() override {}

  long lines() const { return model_.last_line() + 1; }

  counting_records handlers;
  long redraws = 0;

 private:
  brel_textctrl_model model_;
  brel_ansi_interpreter interpreter_;
};

void BM_IncomingPath(benchmark::State &state) {
  const std::string &stream = game_stream();
  long records = 0, redraws = 0, lines = 0;
  for (auto _ : state) {
    // A fresh scrollback each round keeps memory flat; building it is not timed.
    state.PauseTiming();
    auto sink = std::make_unique<scrollback_sink>();
    auto parser = std::make_unique<brel_stream_parser>(*sink);
    state.ResumeTiming();
    feed_in_chunks(stream, [&](const unsigned char *bytes, int n) { parser->process_socket_data(bytes, n); });
    state.PauseTiming();
    records += sink->handlers.records;
    redraws += sink->redraws;
    lines += sink->lines();
    parser.reset();
    sink.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)stream.size());
  state.counters["records"] = (double)records / (double)state.iterations();
  state.counters["redraws"] = (double)redraws / (double)state.iterations();
  state.counters["lines"] = (double)lines / (double)state.iterations();
}
BENCHMARK(BM_IncomingPath)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ByteSwitchCeiling)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  rate_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double path_rate = reporter.rate("BM_IncomingPath"), ceiling_rate = reporter.rate("BM_ByteSwitchCeiling");
  if (path_rate > 0 && ceiling_rate > 0) {
    const double ratio = path_rate / ceiling_rate;
    printf("(b) incoming path / (c) byte-switch loop: %.2f (%.0f MiB/s vs %.0f MiB/s; goal >= %.2f) %s\n", ratio,
           path_rate / 1048576.0, ceiling_rate / 1048576.0, path_goal,
           ratio >= path_goal ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
