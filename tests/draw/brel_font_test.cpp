/*
 * Checks how a font gets its glyphs from a glyph source, and how text is measured and drawn with
 * them. Some tests plug in a fake source whose sizes follow from the character code, so expected
 * sums can be worked out by hand; others use the pixel source and compare exact pixels. Each
 * source handed to a font is declared before it and so outlives it. The last test swaps the shared
 * default source and has to reset it before returning.
 */
#include <gtest/gtest.h>

#include "draw/brel_font.h"
#include "draw/brel_glyph_source.h"
#include "draw/brel_pixel_glyph_source.h"
#include "draw/pixel_probe.h"

namespace {

// Glyphs of a different size per character, so sums and "the last glyph's
// height" are visible; every pixel is ink.
class sized_glyph_source : public brel_glyph_source {
 public:
  int select_font(const brel_font_description &font) override {
    size_ = font.point_size;
    return 1;
  }
  // Widths follow the size kept by the latest select_font, heights ignore it. At size 3, 'a' (97)
  // is 2 + 3 = 5 wide and 1 + 10 = 11 high.
  void measure_char(char ch, int *width, int *height) override {
    *width = ch % 5 + size_;
    *height = ch % 3 + 10;
  }
  void draw_char(char ch, brel_bitmap &glyph) override { glyph.Clear(color_white); }
  // Returns 0 for any text, the same result the pixel source gives for text it refuses.
  int read_description(const std::string &, brel_font_description &) override { return 0; }
  std::string write_description(const brel_font_description &) override { return ""; }

 private:
  // Holds one selection only: when two fonts share a source, the later select_font replaces the
  // size for both.
  int size_ = 0;
};

// Repeats the width formula of measure_char; the two have to change together.
int expected_width(char ch, int size) { return ch % 5 + size; }

TEST(BrelFont, GlyphSlotsCoverPrintableCharactersAndFoldHighCodes) {
  brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  for (int code = 0; code < 128; code++)
    EXPECT_EQ(font.glyph(code) != nullptr, code >= 32 && code <= 126) << code;
  // Codes from 128 up fold down by 128: 233 - 128 = 105, which is 'i'.
  EXPECT_EQ(font.glyph(233), font.glyph(105));
  // Where char is signed, 0xE9 arrives as -23 and still has to reach the slot of 'i'.
  EXPECT_EQ(font.glyph((char)0xE9), font.glyph('i'));
  EXPECT_EQ(font.glyph(128 + 10), nullptr);
  EXPECT_EQ(font.char_width('i'), font.glyph('i')->width());
  // 255 folds to 127, which has no glyph, so its width is 0 rather than a failure.
  EXPECT_EQ(font.char_width(255), 0);
}

TEST(BrelFont, GetTextExtentSumsWidthsAndTakesTheLastGlyphsHeight) {
  sized_glyph_source source;
  brel_font font(3, brel_font_family_swiss, brel_font_style_normal, brel_font_weight_normal, false, "", 0, &source);
  struct row {
    const char *text;
    int width, height;
  } rows[] = {
      {"", 0, 0},
      {"\x01\n\x7f", 0, 0},
      {"a", expected_width('a', 3), 'a' % 3 + 10},
      {"ab", expected_width('a', 3) + expected_width('b', 3), 'b' % 3 + 10},
      {"ab\x01", expected_width('a', 3) + expected_width('b', 3), 'b' % 3 + 10},
      {"\xe1!", expected_width('a', 3) + expected_width('!', 3), '!' % 3 + 10},
  };
  // The "\xe1!" row tells last from tallest: 0xe1 folds to 'a', 11 high, but the result is the 10
  // of '!'. In "ab\x01" the final code has no glyph and leaves both the width 5 + 6 = 11 and the
  // height 12 alone.
  for (const row &r : rows) {
    // Starting at -1 shows that zeros are really written for text without glyphs.
    int w = -1, h = -1;
    font.GetTextExtent(r.text, &w, &h);
    EXPECT_EQ(w, r.width) << r.text;
    EXPECT_EQ(h, r.height) << r.text;
  }
  int w = -1, h = -1;
  font.GetTextExtent((const char *)nullptr, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST(BrelFont, PointSizeChangesRebuildOnceAndOtherSettersWait) {
  sized_glyph_source source;
  brel_font font(4, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal, false, "", 0, &source);
  EXPECT_EQ(font.build_count(), 1);
  font.set_face_name("Other");
  font.set_weight(brel_font_weight_bold);
  EXPECT_EQ(font.build_count(), 1);
  // The size is already 4, yet the call builds again, after two setters that did not.
  font.set_point_size(4);
  EXPECT_EQ(font.build_count(), 2);
  font.set_point_size(7);
  EXPECT_EQ(font.char_width('a'), expected_width('a', 7));

  brel_font other(12, brel_font_family_teletype, brel_font_style_italic, brel_font_weight_light, true, "Face", 0,
                  &source);
  other.set_native("native text");
  font.assign(other);
  // One build each for the constructor, the two set_point_size calls and assign; builds of the
  // other font do not count here.
  EXPECT_EQ(font.build_count(), 4);
  EXPECT_EQ(font.description(), other.description());
  EXPECT_EQ(font.char_width('a'), expected_width('a', 12));
}

TEST(PixelGlyphSource, GlyphsAreWhiteInkOnBlackScaledToThePointSize) {
  brel_pixel_glyph_source source;
  brel_font small(6, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, false, "", 0,
                  &source);
  brel_font big(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, false, "", 0,
                &source);
  int w, h;
  small.GetTextExtent("Hi", &w, &h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 8);
  big.GetTextExtent("Hi", &w, &h);
  // The 6 by 8 cell grows by 9/6 to 9 by 12, and two cells make 18.
  EXPECT_EQ(w, 18);
  EXPECT_EQ(h, 12);
  // 'H' at 6 points is its picture: two posts and a bar on row 3.
  EXPECT_EQ(pixel_probe::picture(*small.glyph('H'), color_black, {{color_white, '#'}}),
            "#...#.\n"
            "#...#.\n"
            "#...#.\n"
            "#####.\n"
            "#...#.\n"
            "#...#.\n"
            "#...#.\n"
            "......\n");
  // Starts at 33 because the space, 32, is meant to be blank and is checked separately below.
  for (int code = 33; code <= 126; code++)
    EXPECT_FALSE(pixel_probe::changed(*big.glyph(code), color_black).empty()) << "blank glyph " << code;
  EXPECT_TRUE(pixel_probe::changed(*big.glyph(' '), color_black).empty());
}

TEST(PixelGlyphSource, DescriptionsRoundTripAndGarbageIsRefused) {
  brel_pixel_glyph_source source;
  brel_font_description d;
  d.point_size = 11;
  d.family = brel_font_family_modern;
  d.weight = brel_font_weight_bold;
  d.underline = true;
  d.face_name = "Two Words";
  std::string text = source.write_description(d);
  brel_font_description back;
  ASSERT_EQ(source.read_description(text, back), 1);
  // Reading also keeps the source text in native, so the expected value needs it before the
  // comparison.
  d.native = text;
  EXPECT_EQ(back, d);
  // Covers a wrong first word, missing fields, a size that is no number or is zero, an
  // out-of-range second number, and a stray character after the last one.
  const char *bad[] = {"", "junk", "pixelfont", "pixelfont x 1 0 0 0", "pixelfont 0 1 0 0 0", "pixelfont 9 99 0 0 0",
                       "pixelfont 9 1 0 0 0x"};
  for (const char *text : bad) EXPECT_EQ(source.read_description(text, back), 0) << text;
}

TEST(DrawText, DrawsGlyphsInOrderAndFoldsHighCodes) {
  brel_pixel_glyph_source source;
  brel_font font(6, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, false, "", 0,
                 &source);
  brel_bitmap reference(20, 10), folded(20, 10);
  reference.DrawText(font, "Ai", 1, 1, color_yellow, color_blue);
  folded.DrawText(font, "A\x01\xe9", 1, 1, color_yellow, color_blue);  // no glyph for 1, 233 is 'i'
  // Ink drawn in color_yellow reads back as (254, 254, 0), so the legend names that value.
  EXPECT_EQ(pixel_probe::picture(folded, color_black, {{color_blue, 'b'}, {rgb_color(254, 254, 0), 'y'}}),
            pixel_probe::picture(reference, color_black, {{color_blue, 'b'}, {rgb_color(254, 254, 0), 'y'}}));
  // The background fills both cells: 12 by 8 from (1, 1).
  EXPECT_EQ(pixel_probe::changed(reference, color_black), pixel_probe::rectangle(reference, 1, 1, 12, 8));
  EXPECT_EQ(reference.GetPixel(1, 1), color_blue);   // 'A' starts with paper
  EXPECT_EQ(reference.GetPixel(2, 1), rgb_color(254, 254, 0));

  brel_bitmap transparent(20, 10);
  // A red ground shows that paper pixels are left untouched, where DrawText would fill them.
  transparent.Clear(color_red);
  transparent.DrawTextTransparent(font, "Ai", 1, 1, color_white);
  EXPECT_EQ(transparent.GetPixel(1, 1), color_red);
  EXPECT_EQ(transparent.GetPixel(2, 1), rgb_color(254, 254, 254));
}

TEST(DrawText, SkipsStartsBeyondTheBitmapAndAbsentText) {
  brel_pixel_glyph_source source;
  brel_font font(6, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, false, "", 0,
                 &source);
  brel_bitmap b(10, 10);
  // These four calls share one bitmap, so the single check after them covers them all.
  b.DrawText(font, (const char *)nullptr, 0, 0, color_white, color_red);
  b.DrawText(font, "A", 11, 0, color_white, color_red);
  b.DrawText(font, "A", 0, 11, color_white, color_red);
  b.DrawTextTransparent(font, (const char *)nullptr, 0, 0, color_white);
  EXPECT_TRUE(pixel_probe::changed(b, color_black).empty());
  // Partly outside on the left and top: the visible part of the cell is drawn.
  b.DrawText(font, "AA", -3, -2, color_white, color_red);
  // Two cells span x from -3 to 8 and y from -2 to 5; clipping at 0 leaves columns 0 to 8 and rows
  // 0 to 5.
  EXPECT_EQ(pixel_probe::changed(b, color_black), pixel_probe::rectangle(b, 0, 0, 8, 5));
}

TEST(BrelFont, DefaultSourceIsThePixelFontUntilReplaced) {
  sized_glyph_source source;
  brel_font before(6, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  brel_set_default_glyph_source(&source);
  brel_font after(6, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  // Without this reset the default would keep pointing at a local object that is gone once the
  // test returns.
  brel_set_default_glyph_source(nullptr);
  EXPECT_EQ(before.char_width('a'), 6);
  // Still 2 + 6 = 8 after the reset: a font stays with the default that was current when it was
  // constructed.
  EXPECT_EQ(after.char_width('a'), expected_width('a', 6));
}

}  // namespace
