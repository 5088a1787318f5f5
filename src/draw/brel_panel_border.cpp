/*
 * Draws panel edges on a bitmap, with sides as a bit mask choosing which. Both public forms share
 * one routine and differ only in colours: white with a grey inner left line, or one colour
 * throughout.
 */
#include "draw/brel_bitmap.h"

namespace {

void draw_border(brel_bitmap &bitmap, int width, int height, int sides, rgb_color c1, rgb_color c2) {
  if (sides & BORDER_LEFT) {
    bitmap.DrawLine(0, 0, 0, height, c1);
    bitmap.DrawLine(1, 0, 1, height, c2);
  }
  if (sides & BORDER_RIGHT) {
    bitmap.DrawLine(width - 1, 0, width - 1, height, c1);
    bitmap.DrawLine(width - 2, 0, width - 2, height, c1);
  }
  // Drawn after the vertical lines, so the outer colour covers the inner left line at the corner.
  if (sides & BORDER_TOP) bitmap.DrawLine(0, 0, width, 0, c1);
  if (sides & BORDER_BOTTOM) bitmap.DrawLine(0, height - 1, width, height - 1, c1);
}

}  // namespace

void DrawPanelBorder(brel_bitmap &bitmap, int width, int height, int sides) {
  draw_border(bitmap, width, height, sides, color_white, color_grey);
}

void DrawPanelBorder(brel_bitmap &bitmap, int width, int height, int sides, rgb_color color) {
  draw_border(bitmap, width, height, sides, color, color);
}
