#include <algorithm>

#include "panels/brel_status_display_paint.h"

namespace {

// The value texts measured at text levels 0, 1 and 2, and the experience text
// at levels 0 and 1 (level 2 keeps the level-1 width).
const char *const bar_texts[3][3] = {
    {" hp:0000/0000   ", " mana:0000/0000   ", " move:0000/0000   "},
    {" hp:0000/0000 ", " mn:0000/0000 ", " mv:0000/0000 "},
    {" hp:0000  ", " mn:0000  ", " mv:0000  "},
};
const char *const experience_texts[2] = {" exp: FULL ", " xp: FULL"};

int text_width(const brel_font &font, const char *text) {
  int w = 0, h = 0;
  font.GetTextExtent(text, &w, &h);
  return w;
}

// Health, mana and movement, and with four_bars the experience bar, side by
// side with the longest texts that leave each bar wider than a tenth (four
// bars) or a seventh (three bars) of the panel.
void layout_bar_row(status_display_geometry &g, int width, bool four_bars, const brel_font &font) {
  const int n = four_bars ? 4 : 3;
  const int threshold = width / (four_bars ? 10 : 7);
  int widths[3] = {0, 0, 0};
  int experience_width = 0;
  int bar_width = 0;
  int level = status_text_long;
  for (; level <= status_text_values; level++) {
    for (int i = 0; i < 3; i++) widths[i] = text_width(font, bar_texts[level][i]);
    if (four_bars && level < status_text_values) experience_width = text_width(font, experience_texts[level]);
    bar_width = (width - (widths[0] + widths[1] + widths[2] + experience_width) - 20) / n;
    if (bar_width > threshold) break;
  }
  g.health_x = 10;
  if (level <= status_text_values) {
    g.text_level = level;
    g.bar_width = bar_width;
    g.mana_x = g.health_x + bar_width + widths[0];
    g.movement_x = g.mana_x + bar_width + widths[1];
    g.experience_x = four_bars ? g.movement_x + bar_width + widths[2] : g.movement_x;
  } else {
    g.text_level = status_text_none;
    g.bar_width = std::max((width - 50) / n, 15);
    g.mana_x = g.health_x + g.bar_width + 10;
    g.movement_x = g.mana_x + g.bar_width + 10;
    g.experience_x = four_bars ? g.movement_x + g.bar_width + 10 : g.movement_x;
  }
}

// The experience bar alone, two thirds of the panel, with the longest text
// that fits to its right.
void layout_experience_only(status_display_geometry &g, int width, const brel_font &font) {
  g.experience_x = 10;
  g.bar_width = 2 * width / 3;
  const int room = width - (g.experience_x + g.bar_width + 1);
  if (text_width(font, experience_texts[0]) <= room)
    g.text_level = status_text_long;
  else if (text_width(font, experience_texts[1]) <= room)
    g.text_level = status_text_short;
  else
    g.text_level = status_text_none;
}

}  // namespace

void layout_status_display(status_display_geometry &g, int width, int height, const status_display_parts &parts,
                           const brel_font &font) {
  if (!parts.enemy_bar && !parts.health_bars && parts.experience)
    layout_experience_only(g, width, font);
  else
    layout_bar_row(g, width, !parts.enemy_bar && parts.health_bars && parts.experience, font);

  int text_w = 0, text_h = 0;
  font.GetTextExtent(bar_texts[0][0], &text_w, &text_h);
  if (parts.enemy_bar && parts.health_bars) {
    g.bar_height = height / 4;
    g.second_bar_top = height / 8;
    g.main_bar_top = height / 8 + height / 2;
    g.second_text_top = (height / 2 - text_h) / 2;
    g.main_text_top = height / 2 + g.second_text_top;
  } else {
    g.bar_height = height / 2;
    g.main_bar_top = g.second_bar_top = height / 4;
    g.main_text_top = g.second_text_top = (height - text_h) / 2;
  }
}
