// Scrollback figures: repaint against a plain Clear, memory per stored line,
// rewrap against the first layout, a width change with a million lines, and appending with a full scrollback
// against an empty one. Each figure is printed once more at exit as one line
// with its goal.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "text/ansi_interpreter.h"
#include "text/brel_textctrl_model.h"

namespace {

brel_font &bench_font() {
  static brel_font font(9, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal);
  return font;
}

const rgb_color run_colours[] = {{170, 0, 0}, {0, 170, 0}, {255, 255, 85}, {160, 160, 160}, {0, 128, 170}};

// One 80-column line in four coloured runs of 20 characters.
struct line_maker {
  char runs[4][24];
  line_maker() {
    for (int r = 0; r < 4; ++r) {
      for (int i = 0; i < 20; ++i) runs[r][i] = (char)('a' + (r * 7 + i) % 26);
      runs[r][6] = ' ';
      runs[r][13] = ' ';
      runs[r][20] = 0;
    }
    runs[3][20] = '\n';
    runs[3][21] = 0;
  }
  void append(brel_textctrl_model &model, long line) const {
    for (int r = 0; r < 4; ++r) {
      model.set_colors(run_colours[(line + r) % 5], color_black);
      model.append_text(runs[r]);
    }
  }
};

void fill(brel_textctrl_model &model, long lines) {
  line_maker maker;
  for (long i = 0; i < lines; ++i) maker.append(model, i);
}

std::unique_ptr<brel_textctrl_model> make_model(int width, int height) {
  auto model = std::make_unique<brel_textctrl_model>();
  model->set_text_font(&bench_font());
  model->set_client_size(width, height);
  return model;
}

// Figures use this thread's CPU time: the machine is shared, and wall time
// would count other processes.
double thread_seconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}
double seconds_since(double start) { return thread_seconds() - start; }

// Figures kept for the summary at exit.
double clear_seconds = 0, repaint_seconds[2] = {0, 0};
double bytes_per_line = 0, display_bytes_per_line = 0;
double first_layout_seconds = 0, rewrap_seconds = 0;
double append_rate_empty = 0, append_rate_full = 0;
double width_change_at_once_ms = 0, width_change_rest_ms = 0;

void print_summary() {
  printf("\n");
  if (clear_seconds > 0 && repaint_seconds[0] > 0 && repaint_seconds[1] > 0) {
    printf("(d) repaint 1920x1080: %.2fx Clear with 1,000 lines, %.2fx with 1,000,000 (goal <= 6x); "
           "1,000,000 vs 1,000 lines: %+.1f%% (goal within 10%%)\n",
           repaint_seconds[0] / clear_seconds, repaint_seconds[1] / clear_seconds,
           100.0 * (repaint_seconds[1] / repaint_seconds[0] - 1.0));
  }
  if (bytes_per_line > 0)
    printf("(e) memory per stored 80-column coloured line: %.1f bytes in the text control (goal <= 270), "
           "%.1f bytes with the display's render list\n",
           bytes_per_line, display_bytes_per_line);
  if (first_layout_seconds > 0 && rewrap_seconds > 0)
    printf("(f) rewrap_all of 100,000 lines: %.2fx their first layout (goal <= 1.5x)\n",
           rewrap_seconds / first_layout_seconds);
  if (width_change_at_once_ms > 0)
    printf("(h) width change with 1,000,000 lines: %.2f ms before the window paints again (goal <= 40 ms), "
           "%.0f ms more over the following ticks\n",
           width_change_at_once_ms, width_change_rest_ms);
  if (append_rate_empty > 0 && append_rate_full > 0)
    printf("(g) append with 1,000,000 lines stored: %.2f of the empty rate (goal >= 0.9)\n",
           append_rate_full / append_rate_empty);
}

[[maybe_unused]] const int summary_registered = std::atexit(print_summary);

void BM_clear_1920x1080(benchmark::State &state) {
  brel_bitmap bitmap(1920, 1080);
  double start = thread_seconds();
  for (auto _ : state) {
    bitmap.Clear(color_black);
    benchmark::DoNotOptimize(bitmap.data());
  }
  clear_seconds = seconds_since(start) / (double)state.iterations();
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bitmap.data_size());
}
BENCHMARK(BM_clear_1920x1080);

void BM_repaint_1920x1080(benchmark::State &state) {
  auto model = make_model(1920, 1080);
  fill(*model, state.range(0));
  brel_bitmap bitmap(1920, 1080);
  model->repaint_internal(bitmap);  // the glyph cache is warm in a running client
  double start = thread_seconds();
  for (auto _ : state) {
    model->repaint_internal(bitmap);
    benchmark::DoNotOptimize(bitmap.data());
  }
  repaint_seconds[state.range(0) == 1000 ? 0 : 1] = seconds_since(start) / (double)state.iterations();
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bitmap.data_size());
}
BENCHMARK(BM_repaint_1920x1080)->Arg(1000)->Arg(1000000);

void BM_memory_per_line(benchmark::State &state) {
  for (auto _ : state) {
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto model = make_model(1920, 1080);
    fill(*model, 1000000);
    const size_t after = mallinfo2().uordblks;
    bytes_per_line = (double)(after - before) / 1e6;
    state.counters["bytes_per_line"] = bytes_per_line;
    state.counters["own_count_per_line"] = (double)model->memory_bytes() / 1e6;
  }
  {
    // The same lines as game text through a display, render list included.
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto model = make_model(1920, 1080);
    auto display = std::make_unique<brel_ansi_interpreter>(*model);
    std::string line;
    const char *codes[] = {"\x1b[31m", "\x1b[32m", "\x1b[1m\x1b[33m", "\x1b[0m"};
    line_maker maker;
    for (int r = 0; r < 4; ++r) line += std::string(codes[r]) + maker.runs[r];
    for (long i = 0; i < 1000000; ++i) display->receive_text(line.data(), (int)line.size());
    display_bytes_per_line = (double)(mallinfo2().uordblks - before) / 1e6;
    state.counters["display_bytes_per_line"] = display_bytes_per_line;
  }
}
BENCHMARK(BM_memory_per_line)->Iterations(1)->Unit(benchmark::kMillisecond);

// Lines of 80 columns in a control 60 columns wide: every line wraps once.
void BM_first_layout_vs_rewrap(benchmark::State &state) {
  const int width = 60 * bench_font().char_width('a');
  double layout_total = 0, rewrap_total = 0;
  for (auto _ : state) {
    auto model = make_model(width, 1080);
    double start = thread_seconds();
    fill(*model, 100000);
    layout_total += seconds_since(start);
    start = thread_seconds();
    model->rewrap_all();
    model->finish_rewrap();
    rewrap_total += seconds_since(start);
  }
  first_layout_seconds = layout_total;
  rewrap_seconds = rewrap_total;
  state.counters["rewrap_vs_layout"] = rewrap_total / layout_total;
  state.SetItemsProcessed((int64_t)state.iterations() * 100000);
}
BENCHMARK(BM_first_layout_vs_rewrap)->Unit(benchmark::kMillisecond);

// A width change with 1,000,000 lines stored: what the window waits for (the
// newest lines) and what the ticks after it do (the older ones).
void BM_width_change_1m(benchmark::State &state) {
  const int wide = 100 * bench_font().char_width('a'), narrow = 60 * bench_font().char_width('a');
  auto model = make_model(wide, 1080);
  fill(*model, 1000000);
  double at_once = 0, afterwards = 0;
  bool to_narrow = true;
  for (auto _ : state) {
    double start = thread_seconds();
    model->set_client_size(to_narrow ? narrow : wide, 1080);
    at_once += seconds_since(start);
    start = thread_seconds();
    model->finish_rewrap();
    afterwards += seconds_since(start);
    to_narrow = !to_narrow;
  }
  width_change_at_once_ms = 1000.0 * at_once / (double)state.iterations();
  width_change_rest_ms = 1000.0 * afterwards / (double)state.iterations();
  state.counters["at_once_ms"] = width_change_at_once_ms;
  state.counters["rest_ms"] = width_change_rest_ms;
}
BENCHMARK(BM_width_change_1m)->Unit(benchmark::kMillisecond);

// Both runs append the same 200,000 lines into memory they have not used yet;
// only the number of lines already stored differs.
void BM_append(benchmark::State &state) {
  const long stored = state.range(0);
  auto model = make_model(1920, 1080);
  fill(*model, stored);
  // Memory freed by earlier benchmarks would make one run reuse pages the
  // other has to fault in; give it back first.
  malloc_trim(0);
  line_maker maker;
  long line = 0;
  double start = thread_seconds();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) maker.append(*model, line++);
  }
  const double rate = (double)line / seconds_since(start);
  (stored == 0 ? append_rate_empty : append_rate_full) = rate;
  state.SetItemsProcessed((int64_t)line);
}
BENCHMARK(BM_append)->Arg(0)->Arg(1000000)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
