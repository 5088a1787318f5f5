// The group display's picture: one row per member with its name and small
// health, mana and movement bars, a separator before the listed-after
// members, a note on members left out, and the frame.
#pragma once

#include <cstdint>

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "panels/brel_group_display_model.h"

enum group_display_style : int { GROUP_STYLE_OFF = 0, GROUP_STYLE_VERTICAL = 1, GROUP_STYLE_HORIZONTAL = 2 };
// Where the panel sits: the left column of the main window, or inside the scrollback.
enum group_display_placement : int { GROUP_IN_COLUMN = 1, GROUP_IN_SCROLLBACK = 2 };

struct group_bar_colors {
  rgb_color body;
  rgb_color top;
};
inline constexpr group_bar_colors group_health_colors{{160, 0, 0}, {255, 64, 128}};
inline constexpr group_bar_colors group_mana_colors{{0, 64, 160}, {64, 128, 255}};
inline constexpr group_bar_colors group_movement_colors{{192, 192, 0}, {255, 255, 128}};

struct group_display_look {
  int style = GROUP_STYLE_HORIZONTAL;
  bool inverted = false;
  int placement = 0;  // 0 draws like GROUP_IN_SCROLLBACK
  rgb_color frame;    // button theme colour 1
};

// Filled pixels of a bar width wide: value x width / maximum in 64 bits,
// a maximum below 1 counting as 1, clamped to 0..width.
int group_bar_fill(int64_t value, int64_t maximum, int width);

struct group_bar {
  int x = 0, y = 0, width = 0, height = 0;
  int value = 0, maximum = 0;
  bool track = false;  // the horizontal style's middle line and end marks
};
// One bar; column placement grows it from the left, otherwise from the right;
// inverted paints the missing part instead.
void draw_group_bar(brel_bitmap &bitmap, const group_bar &bar, const group_bar_colors &colors, int placement,
                    bool inverted);

void render_group_display(brel_bitmap &bitmap, const group_display_model &model, const brel_font &font,
                          const group_display_look &look);

// "Status for group member 'NAME'." for the row under pointer row y; empty when none.
std::string group_display_tooltip(const group_display_model &model, int y);
