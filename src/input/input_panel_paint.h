// The input panel's picture and the place of the line edit inside it.
#pragma once

#include "draw/brel_bitmap.h"

struct input_edit_rect {
  int x;
  int y;
  int width;
  int height;
};

// The line edit sits inside the panel frame: at (2, 1), 4 narrower and 2 lower.
input_edit_rect layout_input_edit(int panel_width, int panel_height);

// Black with the panel frame on all four sides. While flashing, the whole frame
// is white or black instead of its usual white and grey.
void render_input_panel(brel_bitmap &bitmap, bool flashing, bool flash_white);
