// The toolkit glyph source and bitmap conversions, on a real X server.
#include <gtest/gtest.h>

#include "draw/brel_bitmap_wx.h"
#include "draw/brel_font.h"
#include "draw/brel_font_wx.h"

// The toolkit's libraries keep caches for the life of the process; leaks of
// the program's own code are still reported.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
         "leak:libpango\nleak:libcairo.so\nleak:libgtk-3.so\nleak:libgdk-3.so\nleak:libharfbuzz.so\n"
         "leak:libfreetype.so\nleak:libgio-2.0.so\n";
}

namespace {

int max_green(const brel_bitmap &b) {
  int most = 0;
  for (int y = 0; y < b.height(); y++)
    for (int x = 0; x < b.width(); x++) most = std::max(most, b.GetPixel(x, y).green);
  return most;
}

int ink_pixels(const brel_bitmap &b) {
  int count = 0;
  for (int y = 0; y < b.height(); y++)
    for (int x = 0; x < b.width(); x++) count += b.GetPixel(x, y).green > 0;
  return count;
}

TEST(GlyphSourceWx, RendersPrintableGlyphsWhiteOnBlack) {
  brel_glyph_source_wx source;
  brel_font font(12, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, false, "", 0,
                 &source);
  int cell = font.char_width('M');
  ASSERT_GT(cell, 3);
  for (int code = 32; code <= 126; code++) {
    const brel_bitmap *g = font.glyph(code);
    ASSERT_NE(g, nullptr) << code;
    // Teletype is fixed pitch; a glyph is a bit taller than wide.
    EXPECT_EQ(g->width(), cell) << code;
    EXPECT_GT(g->height(), cell) << code;
    EXPECT_LT(g->height(), 4 * cell) << code;
  }
  EXPECT_EQ(ink_pixels(*font.glyph(' ')), 0);
  EXPECT_GE(max_green(*font.glyph('M')), 200);
  EXPECT_GT(ink_pixels(*font.glyph('W')), ink_pixels(*font.glyph('.')));
  // Ink is grey: the renderer drew white on black.
  const brel_bitmap &m = *font.glyph('M');
  for (int y = 0; y < m.height(); y++)
    for (int x = 0; x < m.width(); x++) {
      rgb_color c = m.GetPixel(x, y);
      EXPECT_LE(std::abs(c.red - c.green) + std::abs(c.blue - c.green), 6) << x << "," << y;
    }

  int w, h;
  font.GetTextExtent("Hello", &w, &h);
  EXPECT_EQ(w, 5 * cell);
  EXPECT_EQ(h, font.glyph('o')->height());
  int small_h = font.glyph('M')->height();
  font.set_point_size(24);
  EXPECT_GT(font.glyph('M')->height(), small_h + 5);
}

TEST(GlyphSourceWx, DescriptionsRoundTripThroughTheToolkit) {
  brel_glyph_source_wx source;
  brel_font_description d;
  d.point_size = 15;
  d.family = brel_font_family_teletype;
  d.weight = brel_font_weight_bold;
  brel_font_description back;
  ASSERT_EQ(source.read_description(source.write_description(d), back), 1);
  EXPECT_EQ(back.point_size, 15);
  EXPECT_EQ(back.weight, brel_font_weight_bold);
  EXPECT_EQ(source.read_description("", back), 0);
  // A font made from the description keeps its size when resized.
  brel_font font(back, &source);
  font.set_point_size(8);
  brel_font_description resized;
  ASSERT_EQ(source.read_description(source.write_description(font.description()), resized), 1);
  EXPECT_EQ(resized.point_size, 8);
  EXPECT_EQ(resized.weight, brel_font_weight_bold);
}

TEST(BitmapWx, ConvertsToAndFromToolkitPictures) {
  brel_bitmap b(5, 4);
  b.Clear(color_blue);
  b.SetPixel(4, 3, rgb_color(10, 200, 30));
  wxImage shown = brel_bitmap_to_wx(b).ConvertToImage();
  ASSERT_TRUE(shown.IsOk());
  EXPECT_EQ(shown.GetWidth(), 5);
  EXPECT_EQ(shown.GetHeight(), 4);
  EXPECT_EQ(shown.GetRed(4, 3), 10);
  EXPECT_EQ(shown.GetGreen(4, 3), 200);
  EXPECT_EQ(shown.GetBlue(4, 3), 30);
  EXPECT_EQ(shown.GetBlue(0, 0), 255);

  wxImage image(2, 1);
  image.SetRGB(1, 0, 200, 100, 50);
  image.InitAlpha();
  image.SetAlpha(1, 0, 128);
  brel_bitmap decoded;
  brel_bitmap_from_wx_image(image, decoded);
  EXPECT_EQ(decoded.width(), 2);
  EXPECT_EQ(decoded.GetPixel(1, 0), rgb_color(200, 100, 50));
  EXPECT_EQ(decoded.GetAlpha(1, 0), 128);
}

// A painting window copies each frame into the same toolkit bitmap: every copy
// must show the newest pixels, also after the size changed.
TEST(BitmapWx, RepeatedCopiesReuseTheTargetAndShowTheLatestPixels) {
  brel_bitmap b(6, 3);
  b.Clear(color_black);
  wxBitmap target;
  brel_bitmap_copy_to_wx(b, target);
  ASSERT_TRUE(target.IsOk());

  b.SetPixel(5, 2, rgb_color(250, 40, 7));
  brel_bitmap_copy_to_wx(b, target);
  wxImage shown = target.ConvertToImage();
  EXPECT_EQ(shown.GetRed(5, 2), 250);
  EXPECT_EQ(shown.GetGreen(5, 2), 40);
  EXPECT_EQ(shown.GetBlue(5, 2), 7);
  EXPECT_EQ(shown.GetRed(0, 0), 0);

  brel_bitmap larger(9, 4);
  larger.Clear(rgb_color(1, 2, 3));
  brel_bitmap_copy_to_wx(larger, target);
  EXPECT_EQ(target.GetWidth(), 9);
  EXPECT_EQ(target.GetHeight(), 4);
  EXPECT_EQ(target.ConvertToImage().GetBlue(8, 3), 3);

  brel_bitmap_copy_to_wx(brel_bitmap(0, 0), target);
  EXPECT_FALSE(target.IsOk());
}

}  // namespace
