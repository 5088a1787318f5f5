// Where a glyph font's pictures come from. A source renders one character at a
// time, white on black, so the font can keep its glyphs without knowing which
// rasteriser made them: the toolkit's text renderer in the program, the
// built-in pixel font in tests.
#pragma once

#include <string>

#include "draw/brel_font_description.h"

class brel_bitmap;

class brel_glyph_source {
 public:
  virtual ~brel_glyph_source() = default;

  // Makes font the one the next measure_char and draw_char calls use.
  // Returns 1, or 0 when the font cannot be had (the source then falls back to
  // its default face at the requested size).
  virtual int select_font(const brel_font_description &font) = 0;
  // Size of the one-character string in the selected font.
  virtual void measure_char(char ch, int *width, int *height) = 0;
  // Draws ch at (0, 0) in white onto glyph, which is cleared to black and has
  // the size measure_char gave.
  virtual void draw_char(char ch, brel_bitmap &glyph) = 0;

  // Reads a description string as written by write_description. Returns 1 and
  // fills font, or 0 for an empty or unreadable text.
  virtual int read_description(const std::string &text, brel_font_description &font) = 0;
  virtual std::string write_description(const brel_font_description &font) = 0;
};

// The source new fonts use when none is given. Starts as the built-in pixel
// font; the application installs the toolkit source before creating fonts.
brel_glyph_source *brel_default_glyph_source();
void brel_set_default_glyph_source(brel_glyph_source *source);
