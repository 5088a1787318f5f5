#include "input/input_panel_paint.h"

#include <algorithm>

namespace {
constexpr int all_sides = BORDER_TOP | BORDER_RIGHT | BORDER_BOTTOM | BORDER_LEFT;
}

input_edit_rect layout_input_edit(int panel_width, int panel_height) {
  return input_edit_rect{2, 1, std::max(panel_width - 4, 1), std::max(panel_height - 2, 1)};
}

void render_input_panel(brel_bitmap &bitmap, bool flashing, bool flash_white) {
  bitmap.Clear(color_black);
  if (flashing)
    DrawPanelBorder(bitmap, bitmap.width(), bitmap.height(), all_sides, flash_white ? color_white : color_black);
  else
    DrawPanelBorder(bitmap, bitmap.width(), bitmap.height(), all_sides);
}
