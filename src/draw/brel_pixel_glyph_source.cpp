/*
 * Renders characters by scaling a small fixed pattern to a cell that every character shares.
 * select_font computes the cell from the point size; measuring returns it and drawing maps each
 * pixel back to a pattern position. Descriptions are saved as one line of text and checked field
 * by field when read.
 */
#include "draw/brel_pixel_glyph_source.h"

#include <algorithm>
#include <cstdlib>

#include "draw/brel_bitmap.h"
#include "draw/brel_pixel_font_data.h"

namespace {

const char description_tag[] = "pixelfont";

}  // namespace

// Size 9 gives (9 * 4 + 2) / 3 = 12 pixels high and (12 * 6 + 4) / 8 = 9 wide; size 1 would give 2
// high and is raised to 8 by 6.
void brel_pixel_glyph_source::cell_size(int point_size, int *width, int *height) {
  // Points to pixels at 96 dots per inch, never below the unscaled cell.
  int h = std::max(pattern_rows, (std::clamp(point_size, 1, 400) * 4 + 2) / 3);
  *height = h;
  *width = std::max(pattern_columns, (h * pattern_columns + pattern_rows / 2) / pattern_rows);
}

bool brel_pixel_glyph_source::pattern_ink(char ch, int column, int row) {
  return pixel_font_ink((unsigned char)ch, column, row);
}

int brel_pixel_glyph_source::select_font(const brel_font_description &font) {
  font_ = font;
  cell_size(font.point_size, &cell_width_, &cell_height_);
  return 1;
}

void brel_pixel_glyph_source::measure_char(char ch, int *width, int *height) {
  *width = cell_width_;
  *height = cell_height_;
}

void brel_pixel_glyph_source::draw_char(char ch, brel_bitmap &glyph) {
  bool bold = font_.weight == brel_font_weight_bold;
  for (int y = 0; y < glyph.height(); y++) {
    // Scales by the cell, not the glyph, so the glyph must have the measured size to stay within
    // the pattern: in a 12-high cell, y = 11 maps to row 7.
    int row = y * pattern_rows / cell_height_;
    for (int x = 0; x < glyph.width(); x++) {
      int column = x * pattern_columns / cell_width_;
      // Bold widens each stroke by one pattern column to the right, without changing the cell
      // width.
      bool ink = pattern_ink(ch, column, row) || (bold && pattern_ink(ch, column - 1, row));
      if (font_.underline && y == glyph.height() - 1) ink = true;
      if (ink) glyph.SetPixel(x, y, color_white);
    }
  }
}

// The description is "pixelfont <size> <family> <style> <weight> <underline> <face>".
std::string brel_pixel_glyph_source::write_description(const brel_font_description &font) {
  // The face name goes last because it may contain spaces.
  return std::string(description_tag) + " " + std::to_string(font.point_size) + " " +
         std::to_string((int)font.family) + " " + std::to_string((int)font.style) + " " +
         std::to_string((int)font.weight) + " " + (font.underline ? "1" : "0") + " " + font.face_name;
}

int brel_pixel_glyph_source::read_description(const std::string &text, brel_font_description &font) {
  const char *p = text.c_str();
  size_t tag_length = sizeof(description_tag) - 1;
  // A text shorter than the tag fails the comparison, so p[tag_length] is at worst the terminating
  // zero.
  if (text.compare(0, tag_length, description_tag) != 0 || p[tag_length] != ' ') return 0;
  p += tag_length;
  long fields[5];
  const long limits[5] = {400, brel_font_family_teletype, brel_font_style_slant, brel_font_weight_bold, 1};
  for (int i = 0; i < 5; i++) {
    char *end = nullptr;
    if (*p != ' ') return 0;
    fields[i] = std::strtol(p + 1, &end, 10);
    // Rejects a missing number or one out of range, which keeps the enum casts below valid. Sizes
    // run from 1 to 400, the other fields from 0 to their limit.
    if (end == p + 1 || fields[i] < (i == 0 ? 1 : 0) || fields[i] > limits[i]) return 0;
    p = end;
  }
  if (*p != ' ' && *p != 0) return 0;
  // Filled separately and copied at the end, so a rejected text leaves font unchanged. "pixelfont
  // 9 4 0 2 0 Mono" gives size 9, swiss, normal style, bold, no underline, face "Mono".
  brel_font_description result;
  result.point_size = (int)fields[0];
  result.family = (brel_font_family)fields[1];
  result.style = (brel_font_style)fields[2];
  result.weight = (brel_font_weight)fields[3];
  result.underline = fields[4] != 0;
  result.face_name = *p ? std::string(p + 1) : std::string();
  result.native = text;
  font = result;
  return 1;
}
