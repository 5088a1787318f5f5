// One repaint of each status panel at 1920 pixels wide, as after a record.
// Goal: each under 1 ms, so a record every tick costs nothing a player feels.
#include <benchmark/benchmark.h>

#include "panels/brel_sky_bar_paint.h"
#include "panels/brel_status_bar_paint.h"
#include "panels/brel_status_display_paint.h"
#include "panels/brel_status_icons.h"
#include "support/brel_random.h"

namespace {

constexpr int width = 1920;

const brel_font &panel_font() {
  static const brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  return font;
}

// Two rows (enemy bar on): the tallest picture, with many tick marks.
void BM_StatusDisplay(benchmark::State &state) {
  const status_display_parts parts{true, true, true};
  status_display_model model;
  model.shown = parts;
  model.apply_hp("1412 2500 800 1000 210 5000");
  model.apply_enemyhp("57 a giant cellar rat", parts);
  model.apply_xpp("640 250 120", parts);
  status_display_geometry geometry;
  layout_status_display(geometry, width, 42, parts, panel_font());
  brel_bitmap bitmap(width, 42);
  for (auto _ : state) {
    render_status_display(bitmap, model, geometry, panel_font(), {});
    benchmark::DoNotOptimize(bitmap.data());
  }
}
BENCHMARK(BM_StatusDisplay)->Unit(benchmark::kMicrosecond);

// A server maximum of 2^31 - 1 on every bar.
void BM_StatusDisplayHugeMaximum(benchmark::State &state) {
  const status_display_parts parts{true, false, false};
  status_display_model model;
  model.shown = parts;
  model.apply_hp("1000000000 2147483647 5 2147483647 2147483647 2147483647");
  status_display_geometry geometry;
  layout_status_display(geometry, width, 21, parts, panel_font());
  brel_bitmap bitmap(width, 21);
  for (auto _ : state) {
    render_status_display(bitmap, model, geometry, panel_font(), {});
    benchmark::DoNotOptimize(bitmap.data());
  }
}
BENCHMARK(BM_StatusDisplayHugeMaximum)->Unit(benchmark::kMicrosecond);

void BM_StatusBar(benchmark::State &state) {
  load_status_icons();
  status_bar_model model;
  model.set_icons("11111");
  model.add_ping_sample(87);
  skystate_record record;
  parse_skystate("110 3 1140 7:00 pm", record);
  model.apply_skystate(record);
  const status_bar_geometry geometry = layout_status_bar(width, 21, panel_font());
  brel_bitmap bitmap(width, 21);
  for (auto _ : state) {
    render_status_bar(bitmap, model, geometry, panel_font(), status_icon_images(), true, 15);
    benchmark::DoNotOptimize(bitmap.data());
  }
}
BENCHMARK(BM_StatusBar)->Unit(benchmark::kMicrosecond);

// The sky bar as wide as a 1920-pixel status bar leaves it, at night (all
// stars) and at dusk (glow and sun).
void BM_SkyBar(benchmark::State &state) {
  brel_random random;
  sky_bar_model sky(random);
  sky.update(true, true, false, 0, (int)state.range(0));
  const status_bar_geometry geometry = layout_status_bar(width, 21, panel_font());
  brel_bitmap bitmap(geometry.sky_width, geometry.sky_height);
  for (auto _ : state) {
    render_sky_bar(bitmap, sky);
    benchmark::DoNotOptimize(bitmap.data());
  }
}
BENCHMARK(BM_SkyBar)->Arg(0)->Arg(1140)->Unit(benchmark::kMicrosecond);

}  // namespace
