// The input panel's picture and the place of the line edit inside it.
#pragma once

#include <string>

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"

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

// The panel while the find field is open: the line edit on the left, then at
// the right a "Find:" label, the field and the status ("3 of 17").
struct find_panel_layout {
  input_edit_rect edit;
  input_edit_rect field;
  int divider_x;  // a grey line between the two halves
  int label_x;
  int status_x;
  int text_y;
};
// char_width, line_height: the panel font's measures.
find_panel_layout layout_find_panel(int panel_width, int panel_height, int char_width, int line_height);
// Draws the divider, the label and the status over the panel picture.
void render_find_parts(brel_bitmap &bitmap, const find_panel_layout &layout, const brel_font &font,
                       const std::string &status);
