// Where the buttons of the direction, hint and function-key panels go, and the
// direction buttons' commands. Pure arithmetic over the panel's rectangle.
#pragma once

#include "panels/button_records.h"

struct button_rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const button_rect &) const = default;
};

struct direction_button_spec {
  const char *label;
  const char *command;
  int exits_bit;  // 0: no bit, always lit
};

inline constexpr int direction_button_count = 11;
inline constexpr int direction_out_index = 4;
// NW N NE W Out E SW S SE Up Down.
extern const direction_button_spec direction_buttons_table[direction_button_count];

inline constexpr int direction_panel_width = 97;
inline constexpr int direction_panel_height = 130;
inline constexpr int hint_button_width = 97;
inline constexpr int hint_button_height = 26;

// Up and Down on top, then the compass block of three rows, whatever size the panel is given.
button_rect direction_button_rect(int index, int panel_x, int panel_y);

// Set hint buttons stack from the top, 33 pixels apart, with 16 more before
// each group of set buttons. Unset buttons get an empty rectangle.
void hint_button_rects(const bool set[hint_button_count], int panel_x, int panel_y,
                       button_rect out[hint_button_count]);

// The eight function-key buttons in a row of height panel_height.
button_rect fkey_button_rect(int index, int panel_x, int panel_y, int panel_height);
inline int fkey_panel_width_for_height(int height) { return 8 * height - 10; }
