// Text runs: one glyph after another, each advancing by its own width.
#include <cstring>

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"

// Places glyphs left to right from x. A negative x is allowed: glyphs left of the bitmap are still
// visited because their widths move the pen, so from x = -10 with 6-wide glyphs the pens are -10,
// -4 and 2.
void brel_bitmap::draw_text_run(const brel_font &font, std::string_view text, int x, int y, rgb_color foreground,
                                rgb_color background, bool transparent) {
  if (y > height_ || x > width_) return;
  // Held in 64 bits so adding widths cannot overflow an int; the casts below are exact because pen
  // is below width_ by then.
  int64_t pen = x;
  for (char ch : text) {
    // Glyphs never have a negative width, so nothing further can show.
    if (pen >= width_) return;
    const brel_bitmap *g = font.glyph(ch);
    // A character without a glyph takes no room, which matches how GetTextExtent measures it.
    if (!g) continue;
    if (transparent)
      DrawTextGlyphTransparent(*g, (int)pen, y, foreground);
    else
      DrawTextGlyph(*g, (int)pen, y, foreground, background);
    pen += g->width();
  }
}

void brel_bitmap::DrawText(const brel_font &font, const char *text, int x, int y, rgb_color foreground,
                           rgb_color background) {
  // Must come before std::strlen, which needs a real string.
  if (!text) return;
  draw_text_run(font, std::string_view(text, std::strlen(text)), x, y, foreground, background, false);
}

void brel_bitmap::DrawText(const brel_font &font, std::string_view text, int x, int y, rgb_color foreground,
                           rgb_color background) {
  draw_text_run(font, text, x, y, foreground, background, false);
}

void brel_bitmap::DrawTextTransparent(const brel_font &font, const char *text, int x, int y, rgb_color color) {
  if (!text) return;
  // The colour fills the background argument too, but the transparent branch never reads it.
  draw_text_run(font, std::string_view(text, std::strlen(text)), x, y, color, color, true);
}

void brel_bitmap::DrawTextTransparent(const brel_font &font, std::string_view text, int x, int y,
                                      rgb_color color) {
  draw_text_run(font, text, x, y, color, color, true);
}
