/*
 * Paints a button's looks ahead of time and later picks one to show. build_button_pictures runs a
 * face, bevel, optional frame and label pass for each look, with colours taken from the button
 * theme at that moment, so a new theme shows only after building again. render_image_button then
 * copies the look that fits the state into the target and adds the flash frame there, leaving the
 * stored pictures unchanged.
 */
#include "panels/button_pictures.h"

#include <algorithm>

#include "config/themes.h"
#include "draw/brel_font.h"

namespace {

rgb_color half(rgb_color c) { return rgb_color(c.red / 2, c.green / 2, c.blue / 2); }

// Computes 1.5 * v + 48, capped at 255: 0 becomes 48, 100 becomes 198, and everything from 138 up
// becomes 255. The added 48 gives even a black face a visible light edge.
int lighter_channel(int v) { return std::min(255, (3 * v + 96) / 2); }

rgb_color lighter(rgb_color c) {
  return rgb_color(lighter_channel(c.red), lighter_channel(c.green), lighter_channel(c.blue));
}

// Holds slot numbers for button_theme_color rather than colours; bevel is a bevel_mode.
struct look_colors {
  int face;
  int frame;  // -1: no frame
  int label;
  int bevel;
};

void paint_look(brel_bitmap &bitmap, int width, int height, const brel_font &font, std::string_view label,
                const look_colors &look) {
  // A new bitmap replaces whatever size and content were there. The order of the steps below
  // matters: the face clears everything, the frame covers the outer bevel line, and the label goes
  // on top.
  bitmap = brel_bitmap(width, height);
  paint_face(bitmap, button_theme_color(look.face), look.bevel);
  if (look.frame >= 0) DrawButtonFrame(bitmap, button_theme_color(look.frame), width, height);
  draw_label(bitmap, font, label, button_theme_color(look.label));
}

}  // namespace

void DrawBevel(brel_bitmap &b, int w, int h, rgb_color c, int mode) {
  if (mode == BEVEL_NONE) return;
  const rgb_color dark = half(c);
  const rgb_color light = lighter(c);
  // A mode that is neither none nor raised is drawn as sunken.
  const rgb_color top_left = mode == BEVEL_RAISED ? light : dark;
  const rgb_color bottom_right = mode == BEVEL_RAISED ? dark : light;
  // Two nested rings of lines make the edge two pixels thick. Their start points are staggered so
  // that light and dark lines meet at the corners.
  b.DrawLine(0, 1, 0, h - 1, top_left);
  b.DrawLine(1, 1, 1, h - 2, top_left);
  b.DrawLine(1, 0, w - 1, 0, top_left);
  b.DrawLine(1, 1, w - 2, 1, top_left);
  b.DrawLine(w - 1, 1, w - 1, h - 1, bottom_right);
  b.DrawLine(w - 2, 2, w - 2, h - 2, bottom_right);
  b.DrawLine(1, h - 1, w - 1, h - 1, bottom_right);
  b.DrawLine(2, h - 2, w - 2, h - 2, bottom_right);
}

void paint_face(brel_bitmap &bitmap, rgb_color face, int mode) {
  bitmap.Clear(face);
  DrawBevel(bitmap, bitmap.width(), bitmap.height(), face, mode);
}

void DrawButtonFrame(brel_bitmap &b, rgb_color color, int w, int h) {
  b.DrawLine(0, 1, 0, h - 1, color);
  b.DrawLine(1, 0, w - 1, 0, color);
  b.DrawLine(w - 1, 1, w - 1, h - 1, color);
  b.DrawLine(1, h - 1, w - 1, h - 1, color);
  // The corners come after the lines, so a line that ends in one does not leave it coloured.
  b.SetPixel(0, 0, color_black);
  b.SetPixel(w - 1, 0, color_black);
  b.SetPixel(0, h - 1, color_black);
  b.SetPixel(w - 1, h - 1, color_black);
}

// Adds up single character widths until the sum passes width - 2; a sum equal to it still fits.
// With width 20 and characters 7 wide the sums are 7, 14 and 21, so the third breaks the loop and
// the result is 2. Empty text also gives 1, so callers must cap the result at the text's length.
int fit_length(const brel_font &font, std::string_view text, int width) {
  // Widths only grow with n, so one running sum measures every prefix.
  int n = 1;
  int measured = 0;
  for (; n < 255; n++) {
    if ((size_t)n - 1 < text.size()) measured += font.char_width((unsigned char)text[n - 1]);
    if (measured > width - 2) break;
    if ((size_t)n >= text.size()) return n;
  }
  // The character at n did not fit, or n reached 255, so one less is the answer.
  return std::max(n - 1, 1);
}

void draw_label(brel_bitmap &bitmap, const brel_font &font, std::string_view text, rgb_color color) {
  const int w = bitmap.width(), h = bitmap.height();
  const size_t n = (size_t)fit_length(font, text, w);
  std::string_view shown = text.substr(0, std::min(n, text.size()));
  int tw = 0, th = 0;
  font.GetTextExtent(shown, &tw, &th);
  // Text larger than the bitmap starts at the edge instead of at a negative position.
  const int x = std::max(w / 2 - tw / 2, 0);
  const int y = std::max(h / 2 - th / 2, 0);
  bitmap.DrawTextTransparent(font, shown, x, y, color);
}

// toggle_mode changes the two pressed looks and lit the two normal ones; the disabled look depends
// on neither. The hover looks differ from the plain ones by having a frame.
void build_button_pictures(brel_button_pictures &p, int width, int height, const brel_font &font,
                           std::string_view label, bool lit, bool toggle_mode) {
  const look_colors pressed = toggle_mode ? look_colors{18, -1, 19, BEVEL_SUNKEN} : look_colors{15, -1, 16, BEVEL_SUNKEN};
  const look_colors pressed_hover =
      toggle_mode ? look_colors{21, 20, 22, BEVEL_SUNKEN} : look_colors{15, 14, 16, BEVEL_SUNKEN};
  const look_colors normal = lit ? look_colors{3, -1, 4, BEVEL_RAISED} : look_colors{9, -1, 10, BEVEL_RAISED};
  const look_colors normal_hover = lit ? look_colors{6, 5, 7, BEVEL_RAISED} : look_colors{12, 11, 13, BEVEL_RAISED};
  const look_colors disabled{24, -1, 25, BEVEL_RAISED};
  paint_look(p.picture[PICTURE_PRESSED], width, height, font, label, pressed);
  paint_look(p.picture[PICTURE_PRESSED_HOVER], width, height, font, label, pressed_hover);
  paint_look(p.picture[PICTURE_NORMAL], width, height, font, label, normal);
  paint_look(p.picture[PICTURE_NORMAL_HOVER], width, height, font, label, normal_hover);
  p.has_hover_images = true;
  paint_look(p.picture[PICTURE_DISABLED], width, height, font, label, disabled);
}

// A state other than normal or pressed gives the disabled look, whatever hover says.
button_picture pick_button_picture(int image_state, bool hover, bool has_hover_images) {
  const bool show_hover = has_hover_images && hover;
  if (image_state == IMAGE_STATE_NORMAL) return show_hover ? PICTURE_NORMAL_HOVER : PICTURE_NORMAL;
  if (image_state == IMAGE_STATE_PRESSED) return show_hover ? PICTURE_PRESSED_HOVER : PICTURE_PRESSED;
  return PICTURE_DISABLED;
}

void render_image_button(brel_bitmap &target, const brel_button_pictures &pictures, int image_state, bool hover,
                         const animation_state &flash) {
  target.DrawBitmap(pictures.picture[pick_button_picture(image_state, hover, pictures.has_hover_images)], 0, 0);
  if (flash.active())
    DrawButtonFrame(target, panel_flash_frame_white(flash) ? color_white : color_black, target.width(),
                    target.height());
}
