/*
 * Paints the channel window's tab and page button looks and its display border. The button
 * builders fill the same picture slots as ordinary buttons, so pick_button_picture and
 * render_image_button work on them unchanged. The border function lets the common display border
 * draw first and then blackens part of its top edge, which makes the display look joined to its
 * tab.
 */
#include "panels/channel_pictures.h"

#include "config/themes.h"
#include "draw/brel_font.h"
#include "text/brel_ansi_display_border.h"

namespace {

void paint_tab(brel_bitmap &b, int w, int h, const brel_font &font, std::string_view label, rgb_color face,
               rgb_color text, rgb_color border) {
  b = brel_bitmap(w, h);
  paint_face(b, face, BEVEL_NONE);
  draw_label(b, font, label, text);
  // The bottom side is left out, so the tab opens downwards.
  DrawPanelBorder(b, w, h, BORDER_TOP | BORDER_RIGHT | BORDER_LEFT, border);
  // One border pixel inside each upper corner, together with the black corner pixels below, rounds
  // the tab's top. The black ones go last because the border passes through the corners.
  b.SetPixel(2, 1, border);
  b.SetPixel(w - 3, 1, border);
  b.SetPixel(0, 0, color_black);
  b.SetPixel(w - 1, 0, color_black);
}

void paint_page(brel_bitmap &b, int w, int h, bool second_page) {
  b = brel_bitmap(w, h);
  const rgb_color line = second_page ? color_light_grey : color_white;
  b.Clear(button_theme_color(second_page ? 18 : 3));
  DrawButtonFrame(b, line, w, h);
  // The diagonal rises to the right for page 1 and falls to the right for page 0.
  if (second_page)
    b.DrawLine(3, h - 4, w - 4, 3, line);
  else
    b.DrawLine(3, 3, w - 4, h - 4, line);
}

}  // namespace

void build_channel_tab_pictures(brel_button_pictures &p, int w, int h, const brel_font &font, std::string_view label) {
  const rgb_color pressed_face = button_theme_color(18);
  paint_tab(p.picture[PICTURE_NORMAL], w, h, font, label, button_theme_color(3), button_theme_color(4), color_white);
  // Pressed and disabled share face and border; the red label alone marks unread text.
  paint_tab(p.picture[PICTURE_PRESSED], w, h, font, label, pressed_face, color_red, color_grey);
  paint_tab(p.picture[PICTURE_DISABLED], w, h, font, label, pressed_face, color_light_grey, color_grey);
  // Hovering changes nothing on a tab, so the hover looks are copies, taken once their sources are
  // painted.
  p.picture[PICTURE_NORMAL_HOVER].CopyFrom(p.picture[PICTURE_NORMAL]);
  p.picture[PICTURE_PRESSED_HOVER].CopyFrom(p.picture[PICTURE_PRESSED]);
  p.has_hover_images = true;
}

void build_channel_page_pictures(brel_button_pictures &p, int w, int h) {
  paint_page(p.picture[PICTURE_NORMAL], w, h, false);
  paint_page(p.picture[PICTURE_NORMAL_HOVER], w, h, false);
  paint_page(p.picture[PICTURE_PRESSED], w, h, true);
  paint_page(p.picture[PICTURE_PRESSED_HOVER], w, h, true);
  paint_page(p.picture[PICTURE_DISABLED], w, h, true);
  p.has_hover_images = true;
}

void paint_channel_display_border(brel_bitmap &bitmap, int width, int height, bool following,
                                  animation_state &flash, int gap_start, int gap_end) {
  // The whole border has to be drawn first, or it would close the gap again.
  paint_display_border(bitmap, width, height, true, following, flash);
  // The inner line keeps 1 .. gap_start + 1 and gap_end - 1 .. the right edge;
  // the outer one 0 .. gap_start + 2 and gap_end - 2 .. the right edge.
  for (int x = gap_start + 2; x <= gap_end - 2; x++) bitmap.SetPixel(x, 1, color_black);
  // For a tab from 10 to 40 the inner line is blackened from 12 to 38 and the outer from 13 to 37.
  // With 0 and 1 both loops are empty and the edge stays closed.
  for (int x = gap_start + 3; x <= gap_end - 3; x++) bitmap.SetPixel(x, 0, color_black);
}
