// Drawing the main window's background pattern for a 1280 by 1024 bitmap
// (the size a full-HD window needs), once per style. The pattern is drawn
// only when the window outgrows it or the theme changes, never per paint.
// Goal: each style under 50 ms, so a theme change shows no stall.
#include <benchmark/benchmark.h>

#include "app/mw_background.h"

namespace {
const background_colors colours{{160, 40, 40}, {40, 160, 40}, {40, 40, 160}};

void BM_BackgroundPattern(benchmark::State &state) {
  brel_bitmap bitmap(1280, 1024);
  const int style = (int)state.range(0);
  for (auto _ : state) {
    draw_background_pattern(bitmap, style, colours);
    benchmark::DoNotOptimize(bitmap.data());
  }
}
BENCHMARK(BM_BackgroundPattern)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
}  // namespace
