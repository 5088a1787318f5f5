// A glyph source that needs no display: a hand-drawn 5 by 8 pixel font in a
// 6 by 8 cell, scaled to the point size (nearest pixel, 96 dots per inch), so
// text layout and pictures are the same on every machine.
#pragma once

#include "draw/brel_glyph_source.h"

class brel_pixel_glyph_source : public brel_glyph_source {
 public:
  static constexpr int pattern_columns = 6;  // the sixth column is spacing
  static constexpr int pattern_rows = 8;

  int select_font(const brel_font_description &font) override;
  void measure_char(char ch, int *width, int *height) override;
  void draw_char(char ch, brel_bitmap &glyph) override;
  int read_description(const std::string &text, brel_font_description &font) override;
  std::string write_description(const brel_font_description &font) override;

  // Cell size for a point size.
  static void cell_size(int point_size, int *width, int *height);
  // 1 when the unscaled pattern of ch has ink at (column, row).
  static bool pattern_ink(char ch, int column, int row);

 private:
  brel_font_description font_;
  int cell_width_ = pattern_columns;
  int cell_height_ = pattern_rows;
};
