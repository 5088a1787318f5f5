// Glyph drawing for the text control. Every glyph is blended once per
// (foreground, background) pair into ready pixels, so drawing a screen full of
// text is row copies. The pixels equal what brel_bitmap::DrawTextGlyph writes:
// background where the coverage is 0, else (bg * (255 - l) + fg * l) / 256.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "draw/rgb_color.h"

class brel_bitmap;
class brel_font;

class brel_glyph_painter {
 public:
  // Colour pairs kept at once; past this the cache starts over.
  static constexpr int max_color_pairs = 64;

  // Forgets every prepared glyph (the font changed).
  void reset();
  // Draws text at (x, y) like DrawText (characters without a glyph are skipped
  // without advancing) and returns the x after it.
  int draw(brel_bitmap &bitmap, const brel_font &font, std::string_view text, int x, int y, rgb_color foreground,
           rgb_color background);

 private:
  struct color_pair {
    uint32_t foreground = 0, background = 0;
    uint32_t blend[256];                          // coverage -> pixel
    std::unique_ptr<uint32_t[]> glyphs[128];      // ready pixels per code
  };
  color_pair &pair_for(uint32_t foreground, uint32_t background);
  const uint32_t *glyph_pixels(color_pair &pair, const brel_bitmap &glyph, int code);

  std::vector<std::unique_ptr<color_pair>> pairs_;
  color_pair *last_pair_ = nullptr;
  const brel_font *font_ = nullptr;
  int font_build_ = -1;
};
