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

namespace {
constexpr int find_label_columns = 6;    // "Find: "
constexpr int find_status_columns = 15;  // " 99999 of 99999"
constexpr int find_field_columns = 24;
const rgb_color not_found_color{255, 85, 85};
}  // namespace

find_panel_layout layout_find_panel(int panel_width, int panel_height, int char_width, int line_height) {
  const int cw = std::max(char_width, 1);
  const int wanted = (find_label_columns + find_field_columns + find_status_columns) * cw + 8;
  const int area = std::min(wanted, panel_width / 2);
  find_panel_layout l;
  l.edit = layout_input_edit(panel_width - area, panel_height);
  l.divider_x = panel_width - area - 1;
  l.label_x = l.divider_x + 4;
  const int field_x = l.label_x + find_label_columns * cw;
  l.status_x = std::max(panel_width - 3 - find_status_columns * cw, field_x + 1);
  l.field = input_edit_rect{field_x, 1, std::max(l.status_x - field_x, 1), std::max(panel_height - 2, 1)};
  l.text_y = std::max((panel_height - line_height) / 2, 0);
  return l;
}

void render_find_parts(brel_bitmap &bitmap, const find_panel_layout &layout, const brel_font &font,
                       const std::string &status) {
  bitmap.DrawLine(layout.divider_x, 1, layout.divider_x, bitmap.height() - 1, color_grey);
  bitmap.DrawText(font, "Find:", layout.label_x, layout.text_y, color_light_grey, color_black);
  if (!status.empty())
    bitmap.DrawText(font, " " + status, layout.status_x, layout.text_y,
                    status == "not found" ? not_found_color : color_white, color_black);
}
