// The primitives the panels call on every repaint, on a full-screen bitmap.
// Rates are pixels written per second.
#include <benchmark/benchmark.h>

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "draw/brel_pixel_glyph_source.h"

namespace {

constexpr int screen_w = 1920;
constexpr int screen_h = 1080;

// Must be called after the timed loop, when state.iterations() holds the full count; kIsRate then
// divides the total pixels by the elapsed time.
void set_pixel_rate(benchmark::State &state, double pixels_per_iteration) {
  state.counters["pixels"] =
      benchmark::Counter(pixels_per_iteration * (double)state.iterations(), benchmark::Counter::kIsRate);
}

void BM_FilledRectangle(benchmark::State &state) {
  brel_bitmap b(screen_w, screen_h);
  int size = (int)state.range(0);
  for (auto _ : state) {
    // The far corner is inclusive, hence the -1: size 16 spans 10 to 25, which is 16 pixels. The
    // largest size, 1000, ends at 1009 and still fits the 1080 rows.
    b.DrawFilledRectangle(10, 10, 10 + size - 1, 10 + size - 1, color_grey);
    benchmark::DoNotOptimize(b.data());
  }
  set_pixel_rate(state, (double)size * size);
}
BENCHMARK(BM_FilledRectangle)->Arg(16)->Arg(256)->Arg(1000);

void BM_FullScreenClear(benchmark::State &state) {
  brel_bitmap b(screen_w, screen_h);
  for (auto _ : state) {
    b.DrawFilledRectangle(0, 0, screen_w - 1, screen_h - 1, color_black);
    benchmark::DoNotOptimize(b.data());
  }
  set_pixel_rate(state, (double)screen_w * screen_h);
}
BENCHMARK(BM_FullScreenClear);

void BM_YGradientRectangle(benchmark::State &state) {
  brel_bitmap b(screen_w, screen_h);
  for (auto _ : state) {
    b.DrawYGradientRectangle(0, 0, 499, 29, color_dark_grey, color_light_grey);
    benchmark::DoNotOptimize(b.data());
  }
  set_pixel_rate(state, 500.0 * 30);
}
BENCHMARK(BM_YGradientRectangle);

void BM_Line(benchmark::State &state) {
  brel_bitmap b(screen_w, screen_h);
  int i = 0;
  for (auto _ : state) {
    // A fan of shallow and steep lines, each 1000 pixels along its major axis.
    int k = i++ % 500;
    // As k runs from 0 to 499, this line's rise goes from 499 down to -499 over a fixed run of
    // 999, so x stays the major axis. The next line swaps the roles of x and y. Together they make
    // the 2000 pixels reported below.
    b.DrawLine(100, 50 + k, 1099, 549 - k, color_white);
    b.DrawLine(600 + k, 40, 1099 - k, 1039, color_white);
    benchmark::DoNotOptimize(b.data());
  }
  set_pixel_rate(state, 2000.0);
}
BENCHMARK(BM_Line);

void BM_LineMostlyOutside(benchmark::State &state) {
  brel_bitmap b(screen_w, screen_h);
  for (auto _ : state) {
    // The slope is 0.3 and the line passes through (0, 0), so it is on screen for x from 0 to
    // 1919, where y reaches about 576. That gives one pixel per column, the screen_w counted
    // below.
    b.DrawLine(-1000000, -300000, 1000000, 300000, color_white);
    benchmark::DoNotOptimize(b.data());
  }
  set_pixel_rate(state, (double)screen_w);
}
BENCHMARK(BM_LineMostlyOutside);

void BM_FilledCircle(benchmark::State &state) {
  brel_bitmap b(screen_w, screen_h);
  for (auto _ : state) {
    b.DrawFilledCircle(500, 500, 100, color_red);
    benchmark::DoNotOptimize(b.data());
  }
  // The circle's area, about 31,416 pixels, stands in for an exact count.
  set_pixel_rate(state, 3.14159 * 100 * 100);
}
BENCHMARK(BM_FilledCircle);

void BM_GlyphText(benchmark::State &state) {
  brel_pixel_glyph_source source;
  brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, false, "", 0,
                 &source);
  brel_bitmap b(screen_w, screen_h);
  const char line[] = "You are standing in a small clearing. Exits: north, east and down.";
  int w, h;
  font.GetTextExtent(line, &w, &h);
  bool transparent = state.range(0) != 0;
  for (auto _ : state) {
    for (int row = 0; row < 80; row++) {
      if (transparent)
        b.DrawTextTransparent(font, line, 4, row * h, color_light_grey);
      else
        b.DrawText(font, line, 4, row * h, color_light_grey, color_black);
    }
    benchmark::DoNotOptimize(b.data());
  }
  // Both modes are credited with the whole w by h box of each row, so their rates compare the time
  // for the same text.
  set_pixel_rate(state, 80.0 * w * h);
}
BENCHMARK(BM_GlyphText)->Arg(0)->Arg(1);

}  // namespace
