/*
 * Turns a button's index and the panel's origin into a rectangle, with no state between calls. The
 * place of an entry in direction_buttons_table is also its place on screen, so the table and the
 * arithmetic must change together.
 */
#include "panels/button_layout.h"

#include <algorithm>

const direction_button_spec direction_buttons_table[direction_button_count] = {
    {"NW", "nwest", 128}, {"N", "north", 1},  {"NE", "neast", 2},  {"W", "west", 64},
    {"Out", "out", 0},    {"E", "east", 4},   {"SW", "swest", 32}, {"S", "south", 16},
    {"SE", "seast", 8},   {"Up", "up", 256},  {"Down", "down", 512},
};

button_rect direction_button_rect(int index, int x, int y) {
  if (index == 9) return {x + 49, y, 48, 31};  // Up
  if (index == 10) return {x, y, 48, 31};      // Down
  // Index 5 (E) gives row 1, column 2: x + 66, y + 66.
  const int row = index / 3, column = index % 3;
  return {x + 33 * column, y + 33 + 33 * row, 31, 31};
}

void hint_button_rects(const bool set[hint_button_count], int x, int y, button_rect out[hint_button_count]) {
  int next_y = y;
  bool previous_set = false;
  for (int i = 0; i < hint_button_count; i++) {
    out[i] = button_rect{};
    if (!set[i]) {
      previous_set = false;
      continue;
    }
    // With buttons 0, 1 and 3 set, the tops are y + 16, y + 49 and y + 98.
    if (!previous_set) next_y += 16;
    out[i] = {x, next_y, hint_button_width, hint_button_height};
    next_y += 33;
    previous_set = true;
  }
}

button_rect fkey_button_rect(int index, int x, int y, int panel_height) {
  const int side = std::max(panel_height - 5, 1);
  return {x + 3 + index * (side + 3), y + 3, side, side};
}
