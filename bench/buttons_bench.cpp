// Rebuilding every button picture after a theme change: the eleven direction
// buttons, twelve hint buttons, eight function-key buttons and sixteen popup
// buttons, each with its five looks. Goal: all of them within one 20 ms tick.
#include <benchmark/benchmark.h>

#include "config/program_fonts.h"
#include "config/themes.h"
#include "panels/button_layout.h"
#include "panels/fkey_pictures.h"

namespace {

constexpr int popup_buttons = 16;
constexpr int popup_side = 46 - 7;

void BM_RebuildAllButtonPicturesAfterThemeChange(benchmark::State &state) {
  build_themes();
  create_program_fonts();
  const brel_font &panel = *get_panel_font();
  const brel_font &keys = *get_button_font();
  const fkey_label_lines fkey_lines = break_fkey_label(panel, "cast greater heal", 41);
  brel_button_pictures pictures;
  int theme = 0;
  for (auto _ : state) {
    switch_button_theme(theme_codes[theme++ % theme_count]);
    for (int i = 0; i < direction_button_count; i++) {
      const button_rect r = direction_button_rect(i, 0, 0);
      build_button_pictures(pictures, r.width, r.height, panel, direction_buttons_table[i].label, true, false);
    }
    for (int i = 0; i < hint_button_count; i++)
      build_button_pictures(pictures, hint_button_width, hint_button_height, panel, "kill rat", true, false);
    for (int i = 0; i < fkey_button_count; i++)
      build_fkey_pictures(pictures, 41, 41, keys, panel, "F1", fkey_lines, true);
    for (int i = 0; i < popup_buttons; i++)
      build_button_pictures(pictures, popup_side, popup_side, panel, "board", true, true);
    benchmark::DoNotOptimize(pictures.picture[0].data());
  }
  state.counters["buttons"] = direction_button_count + hint_button_count + fkey_button_count + popup_buttons;
}
BENCHMARK(BM_RebuildAllButtonPicturesAfterThemeChange)->Unit(benchmark::kMillisecond);

}  // namespace
