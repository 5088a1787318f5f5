// The automap's costs: reading one map record, rebuilding the map picture (once
// per map), a full repaint (picture and view with the compass) and one
// animation step (the tick plus copying the picture into the view), at the
// default cell size and at the largest allowed one. A tick is 20 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "automap/automap_parser.h"
#include "automap/automap_picture.h"
#include "automap/automap_view.h"
#include "automap/brel_automap_model.h"
#include "draw/brel_font.h"
#include "draw/brel_pixel_glyph_source.h"

namespace {

char code(int value) { return (char)(64 + value); }

// Every one of the 121 rooms present, with roads, trails, doors, walls, stairs
// and open diagonals: the most a map can ask the painter for.
std::string busy_map(char movement) {
  std::string out(1, movement);
  for (int y = 0; y < 12; y++) {
    for (int x = 0; x < 11; x++) out += code((x + y) % 7 == 0 ? 4 : (x * y) % 5 == 1 ? 2 : 0);
    out += '\n';
  }
  for (int y = 0; y < 11; y++) {
    for (int x = 0; x < 12; x++) out += code((x + 2 * y) % 6 == 0 ? 4 : (x + y) % 9 == 0 ? 3 : 0);
    out += '\n';
  }
  for (int pass = 0; pass < 2; pass++)
    for (int y = 0; y < 12; y++) {
      for (int x = 0; x < 12; x++) out += code((x + y + pass) % 3 == 0 ? 4 : 0);
      out += '\n';
    }
  for (int y = 0; y < 11; y++) {
    for (int x = 0; x < 11; x++) {
      out += code((x * 3 + y) % 35);
      out += code((x + y) % 4 == 0 ? 2 : (x + y) % 4 == 1 ? 4 : (x % 3 == 0 ? 8 : 16));
      out += code(1 + x + 11 * y % 60);
      out += '@';
    }
    out += '\n';
  }
  return out;
}

void BM_ParseMap(benchmark::State &state) {
  const std::string payload = busy_map('A');
  automap_grid grid;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parse_map_payload(payload.c_str(), grid));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed((int64_t)payload.size() * state.iterations());
}
BENCHMARK(BM_ParseMap);

void BM_RenderMapPicture(benchmark::State &state) {
  brel_automap_model model((int)state.range(0));
  model.display_socket_data(busy_map('A').c_str());
  brel_bitmap picture;
  for (auto _ : state) {
    render_map_picture(model.grid(), model.cell_size(), true, picture);
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_RenderMapPicture)->Arg(automap_default_cell_size)->Arg(automap_max_cell_size)->Unit(benchmark::kMicrosecond);

// A map record arrives: parse it, rebuild the picture, paint the view with the compass.
void BM_FullRepaint(benchmark::State &state) {
  brel_pixel_glyph_source glyphs;
  brel_font font(9, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal, false, "", 0, &glyphs);
  brel_automap_model model((int)state.range(0));
  const std::string payload = busy_map('A');
  brel_bitmap picture;
  brel_bitmap view(model.view_size(), model.view_size());
  automap_view_options options;
  options.connected = true;
  options.compass_shown = true;
  options.hovered = 7;
  options.label_font = &font;
  model.set_exits_mask(EXIT_ALL);
  for (auto _ : state) {
    model.display_socket_data(payload.c_str());
    render_map_picture(model.grid(), model.cell_size(), true, picture);
    model.picture_rebuilt();
    render_automap_view(view, model, picture, options);
    benchmark::DoNotOptimize(view.data());
  }
}
BENCHMARK(BM_FullRepaint)->Arg(automap_default_cell_size)->Arg(automap_max_cell_size)->Unit(benchmark::kMicrosecond);

// One tick of a slide: the step and the view repaint from the kept picture.
void BM_AnimationStep(benchmark::State &state) {
  brel_automap_model model((int)state.range(0));
  const std::string payload = busy_map('H');
  brel_bitmap picture;
  model.display_socket_data(payload.c_str());
  render_map_picture(model.grid(), model.cell_size(), true, picture);
  brel_bitmap view(model.view_size(), model.view_size());
  automap_view_options options;
  options.connected = true;
  for (auto _ : state) {
    if (!model.moving()) {
      state.PauseTiming();
      model.display_socket_data(payload.c_str());  // keeps the same picture: the same map
      state.ResumeTiming();
    }
    model.animation_step();
    render_automap_view(view, model, picture, options);
    benchmark::DoNotOptimize(view.data());
  }
}
BENCHMARK(BM_AnimationStep)->Arg(automap_default_cell_size)->Arg(automap_max_cell_size)->Unit(benchmark::kMicrosecond);

}  // namespace
