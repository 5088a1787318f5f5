// Where the status display's bars and texts go for a panel size, and its
// picture: health, mana and movement bars with their numbers, the enemy bar
// with the enemy's name and the experience segments.
#pragma once

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "panels/brel_status_display_model.h"

// Colours of one value bar: the fill and the lines along its top and bottom.
struct value_bar_colors {
  rgb_color fill;
  rgb_color edge;
};

inline constexpr value_bar_colors health_bar_colors{{128, 0, 0}, {255, 32, 32}};
inline constexpr value_bar_colors mana_bar_colors{{0, 64, 160}, {64, 96, 255}};
inline constexpr value_bar_colors movement_bar_colors{{160, 160, 0}, {255, 255, 64}};
inline constexpr value_bar_colors enemy_bar_colors{{128, 64, 32}, {255, 128, 64}};
// Experience share i: darker for the larger shares underneath.
value_bar_colors experience_colors(int share_index);

// The text level: how much of the value texts fits.
enum : int {
  status_text_long = 0,
  status_text_short = 1,
  status_text_values = 2,
  status_text_none = 3,
};

struct status_display_geometry {
  int text_level = status_text_long;
  int main_text_top = 0;
  int health_x = 0;
  int mana_x = 0;
  int movement_x = 0;
  int bar_height = 0;
  int bar_width = 0;
  int main_bar_top = 0;
  int experience_x = 0;
  int second_bar_top = 0;
  int second_text_top = 0;
};

// Fits the bars and texts of the shown parts into width x height. With only
// the experience bar shown the text level is chosen for that bar alone.
void layout_status_display(status_display_geometry &geometry, int width, int height,
                           const status_display_parts &parts, const brel_font &font);

// Bar fill for value of maximum across width pixels: 0..width, a maximum of 0
// or less counting as 1.
int bar_fill_length(int width, int64_t value, int64_t maximum);

// A white frame (two ends and a middle line) with a fill of length fill, whose
// end is rounded off unless the bar is empty or full.
void draw_value_bar(brel_bitmap &bitmap, int x, int y, int width, int height, int fill,
                    const value_bar_colors &colors);
// The three white lines alone.
void draw_empty_bar(brel_bitmap &bitmap, int x, int y, int width, int height);

// Marks every 100 points below maximum along a bar starting at bar_x; never more
// than one mark per min_tick_spacing pixels, however large the maximum.
constexpr int min_tick_spacing = 2;
void draw_bar_ticks(brel_bitmap &bitmap, int bar_x, int bar_top, int bar_width, int bar_height, int value,
                    int maximum, const value_bar_colors &colors);

struct status_display_look {
  int border_sides = 15;
  bool flashing = false;
  bool flash_white = false;
};

void render_status_display(brel_bitmap &bitmap, const status_display_model &model,
                           const status_display_geometry &geometry, const brel_font &font,
                           const status_display_look &look);

// The tooltip for a pointer at (x, y); empty when there is none.
const char *status_display_tooltip(const status_display_model &model, const status_display_geometry &geometry,
                                   int x, int y);
