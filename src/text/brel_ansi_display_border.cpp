/*
 * Chooses the two frame colours from the flash and lock state, then draws the frame as two nested
 * rectangles.
 */
#include "text/brel_ansi_display_border.h"

#include "draw/brel_bitmap.h"

void paint_display_border(brel_bitmap &bitmap, int width, int height, bool border, bool following,
                          animation_state &flash) {
  const int w = width, h = height;
  rgb_color inner = color_grey, outer = color_white;
  if (border || flash.changed()) {
    // A running flash outranks the lock colours, so a locked display blinks too and turns red
    // again afterwards.
    if (flash.active()) {
      inner = outer = panel_flash_frame_white(flash) ? color_white : color_black;
    } else if (!following) {
      inner = rgb_color(192, 0, 0);
      outer = color_red;
    }
  }
  // For a width of 100 the inner columns are 1 and 98, the outer ones 0 and 99.
  bitmap.DrawLine(1, 1, w - 1, 1, inner);
  bitmap.DrawLine(1, 1, 1, h - 1, inner);
  bitmap.DrawLine(1, h - 2, w - 1, h - 2, inner);
  bitmap.DrawLine(w - 2, 1, w - 2, h - 1, inner);
  bitmap.DrawLine(0, 0, w, 0, outer);
  bitmap.DrawLine(0, 0, 0, h, outer);
  bitmap.DrawLine(0, h - 1, w, h - 1, outer);
  bitmap.DrawLine(w - 1, 0, w - 1, h, outer);
}
