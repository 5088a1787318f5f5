/*
 * Checks the bitmap's memory layout, resizing, alpha handling, shapes, gradients, copying and
 * glyph blending. Most tests fill a small bitmap with a known colour, draw once and compare the
 * set of changed pixels with the expected rectangle or picture. Clipping is tested by placing
 * shapes over and beyond each side. The last test runs the drawing calls on a bitmap without
 * pixels and compares the complete log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "support/debug_log.h"
#include "draw/brel_bitmap.h"
#include "draw/pixel_probe.h"
#include "support/test_env.h"

using pixel_probe::changed;
using pixel_probe::pixel_set;
using pixel_probe::rectangle;

namespace {

// A colour that the tests do not draw with. Being different from black, it also reveals pixels
// that were wrongly painted black.
const rgb_color sentinel(1, 2, 3);

brel_bitmap filled(int w, int h, rgb_color color) {
  brel_bitmap b(w, h);
  b.Clear(color);
  return b;
}

TEST(BrelBitmap, StartsBlackAndOpaqueInBlueGreenRedAlphaOrder) {
  brel_bitmap standard;
  EXPECT_EQ(standard.width(), 16);
  EXPECT_EQ(standard.height(), 16);
  brel_bitmap b(3, 2);
  // Three pixels of four bytes each, with no padding at the end of the row.
  EXPECT_EQ(b.stride(), 12);
  ASSERT_EQ(b.data_size(), 24u);
  for (size_t i = 0; i < b.data_size(); i++) EXPECT_EQ(b.data()[i], i % 4 == 3 ? 255 : 0) << i;
  b.SetPixel(2, 1, rgb_color(10, 20, 30));
  // The offset is 1 * 12 + 2 * 4 = 20, the last pixel of the 24 bytes.
  const uint8_t *p = b.data() + 1 * b.stride() + 2 * 4;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
  EXPECT_EQ(p[3], 255);
}

TEST(BrelBitmap, ResizeIsANewBlackOpaqueBitmapInTheSameMemory) {
  brel_bitmap b(40, 30);
  const uint8_t *memory = b.data();
  // The last size is taller than the original, but 30 x 40 is the same 1200 pixels as 40 x 30.
  // What counts is the total size, not either side alone.
  for (const auto &[w, h] : std::vector<std::pair<int, int>>{{20, 10}, {40, 30}, {1, 1}, {30, 40}}) {
    // Dirties the pixels, and the next line one alpha byte, so that a resize which merely kept the
    // memory would fail the check below.
    b.Clear(rgb_color(200, 100, 50));
    b.data()[3] = 7;
    b.resize(w, h);
    ASSERT_EQ(b.width(), w);
    ASSERT_EQ(b.height(), h);
    ASSERT_EQ(b.data_size(), (size_t)w * h * 4);
    for (size_t i = 0; i < b.data_size(); i++) ASSERT_EQ(b.data()[i], i % 4 == 3 ? 255 : 0) << w << "x" << h << " " << i;
    EXPECT_EQ(b.data(), memory) << "no larger than the first size: the memory is kept";
  }
  // 41 x 30 is 1230 pixels, more than before, so the pointer is no longer compared. Code holding
  // an older data() pointer must not rely on it after growing.
  b.resize(41, 30);
  EXPECT_EQ(b.width(), 41);
  EXPECT_EQ(b.GetAlpha(40, 29), 255);
  b.resize(0, 5);  // like brel_bitmap(0, 5)
  EXPECT_FALSE(b.has_pixels());
}

TEST(BrelBitmap, OnlyClearAndClearAlphaWriteAlpha) {
  // Colours come in red, green, blue order here, unlike the bitmap's own layout, and alpha is a
  // separate array with one byte per pixel.
  const uint8_t rgb[] = {200, 100, 50, 1, 2, 3};
  const uint8_t alpha[] = {128, 0};
  brel_bitmap b;
  b.create_from_image(2, 1, rgb, alpha);
  EXPECT_EQ(b.GetPixel(0, 0), rgb_color(200, 100, 50));
  EXPECT_EQ(b.GetAlpha(0, 0), 128);
  b.DrawFilledRectangle(0, 0, 1, 0, color_white);
  // The rectangle covered this pixel and made it white, yet its alpha is still the 0 from the
  // image.
  EXPECT_EQ(b.GetAlpha(1, 0), 0);
  b.ClearAlpha();
  EXPECT_EQ(b.GetAlpha(1, 0), 255);
  EXPECT_EQ(b.GetPixel(1, 0), color_white);
  // Loads the image again to bring back an alpha of 128, so that the 255 after Clear can only come
  // from Clear.
  b.create_from_image(1, 1, rgb, alpha);
  b.Clear(color_cyan);
  EXPECT_EQ(b.GetAlpha(0, 0), 255);
  EXPECT_EQ(b.GetPixel(0, 0), color_cyan);
}

TEST(BrelBitmap, SetPixelRGBTakesChannelsModulo256AndIgnoresOutside) {
  brel_bitmap b(2, 2);
  // 263 wraps to 7, -1 to 255 and 511 to 255.
  b.SetPixelRGB(0, 0, 256 + 7, -1, 511);
  EXPECT_EQ(b.GetPixel(0, 0), rgb_color(7, 255, 255));
  b.SetPixel(-1, 0, color_white);
  // Without a bounds check x = 2 would land on the first pixel of the next row, inside the memory,
  // so the changed set would reveal it.
  b.SetPixel(2, 0, color_white);
  b.SetPixel(0, 2, color_white);
  EXPECT_EQ(changed(b, color_black), (pixel_set{{0, 0}}));
}

TEST(BrelBitmap, CopyFromTakesSizeAndPixels) {
  brel_bitmap source = filled(3, 5, color_magenta);
  // Makes one alpha byte differ from the rest, so the byte comparison below also proves that alpha
  // is copied.
  source.data()[brel_bitmap::alpha_offset] = 9;
  brel_bitmap copy(1, 1);
  copy.CopyFrom(source);
  EXPECT_EQ(copy.width(), 3);
  EXPECT_EQ(copy.height(), 5);
  EXPECT_EQ(std::memcmp(copy.data(), source.data(), source.data_size()), 0);
}

TEST(DrawFilledRectangle, OrdersCornersAndClipsOnEverySide) {
  struct row {
    int x1, y1, x2, y2;
  } rows[] = {
      {2, 1, 5, 3},   {5, 3, 2, 1},     // either corner order
      {-3, 2, 1, 4},  {6, 2, 12, 4},    // left, right
      {2, -5, 4, 0},  {2, 5, 4, 40},    // top, bottom
      {-9, -9, 99, 99},                 // all sides
      {-5, 1, -1, 3}, {8, 1, 9, 3},     // wholly outside
      {1, -4, 3, -1}, {1, 6, 3, 7},
  };
  for (const row &r : rows) {
    brel_bitmap b = filled(8, 6, sentinel);
    b.DrawFilledRectangle(r.x1, r.y1, r.x2, r.y2, color_white);
    // The expected corners are sorted here, and rectangle() yields only positions inside the
    // bitmap. Rows wholly outside therefore expect an empty set.
    EXPECT_EQ(changed(b, sentinel),
              rectangle(b, std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)))
        << r.x1 << "," << r.y1 << " to " << r.x2 << "," << r.y2;
  }
}

TEST(GradientRectangles, StepsNeverReachColour2) {
  brel_bitmap b(3, 4);
  // Three rows make the step 255 * 256 / 4 = 16320. The first row is already one step in, so
  // neither end colour appears: 16320, 32640 and 48960 show as 63, 127 and 191.
  b.DrawYGradientRectangle(0, 0, 0, 2, color_black, color_white);
  EXPECT_EQ(b.GetPixel(0, 0), rgb_color(63, 63, 63));
  EXPECT_EQ(b.GetPixel(0, 1), rgb_color(127, 127, 127));
  EXPECT_EQ(b.GetPixel(0, 2), rgb_color(191, 191, 191));
  EXPECT_EQ(b.GetPixel(0, 3), color_black);
  EXPECT_EQ(b.GetPixel(1, 0), color_black);

  brel_bitmap x(5, 2);
  // The corners are given right to left, but the colours still run from the left column. The first
  // colour belongs to the left side, not to the first corner.
  x.DrawXGradientRectangle(3, 1, 1, 0, rgb_color(100, 0, 255), rgb_color(0, 100, 255));
  // n = 2: step = -100 * 256 / 4 for red, +6400 for green, 0 for blue.
  EXPECT_EQ(x.GetPixel(1, 0), rgb_color(75, 25, 255));
  EXPECT_EQ(x.GetPixel(2, 1), rgb_color(50, 50, 255));
  EXPECT_EQ(x.GetPixel(3, 0), rgb_color(25, 75, 255));
  EXPECT_EQ(x.GetPixel(0, 0), color_black);
  EXPECT_EQ(x.GetPixel(4, 0), color_black);
}

TEST(GradientRectangles, ClippedRunsStartAtTheFirstVisibleColumnOrRow) {
  // The step comes from the whole rectangle, the run from the visible part.
  brel_bitmap b(4, 4);
  b.DrawXGradientRectangle(-6, 0, 5, 0, color_black, rgb_color(130, 0, 0));  // n = 11, step = 130*256/13
  // One step is 10. The first visible column gets one step, not the seven it would have if the six
  // hidden columns to its left were counted.
  EXPECT_EQ(b.GetPixel(0, 0), rgb_color(10, 0, 0));
  EXPECT_EQ(b.GetPixel(3, 0), rgb_color(40, 0, 0));
  EXPECT_EQ(changed(b, color_black), rectangle(b, 0, 0, 3, 0));
  brel_bitmap y(2, 3);
  // The same rule for rows: n is 11 and the step is 10, so rows 0 and 2 show 10 and 30 although
  // two rows lie above the bitmap.
  y.DrawYGradientRectangle(0, -2, 0, 9, color_black, rgb_color(0, 0, 130));
  EXPECT_EQ(y.GetPixel(0, 0), rgb_color(0, 0, 10));
  EXPECT_EQ(y.GetPixel(0, 2), rgb_color(0, 0, 30));
  EXPECT_EQ(y.GetPixel(1, 2), color_black);
  brel_bitmap outside = filled(4, 4, sentinel);
  // One rectangle is wholly below the bitmap and the next wholly to its left, so neither has a
  // first visible row or column to start from.
  outside.DrawYGradientRectangle(0, 4, 3, 9, color_white, color_white);
  outside.DrawXGradientRectangle(-5, 0, -1, 3, color_white, color_white);
  EXPECT_TRUE(changed(outside, sentinel).empty());
}

TEST(DrawFilledCircle, SmallRadiiAndClipping) {
  brel_bitmap b = filled(9, 9, sentinel);
  b.DrawFilledCircle(4, 4, 0, color_white);
  EXPECT_EQ(changed(b, sentinel), (pixel_set{{4, 4}}));
  b = filled(9, 9, sentinel);
  // A negative radius draws the centre pixel, the same as radius 0.
  b.DrawFilledCircle(4, 4, -3, color_white);
  EXPECT_EQ(changed(b, sentinel), (pixel_set{{4, 4}}));
  b = filled(9, 9, sentinel);
  // With r * r + r - dy * dy, which also gives the numbers for radius 3 below, the rows have 2 and
  // 1. Both roots truncate to 1, so the result is a full 3 x 3 square.
  b.DrawFilledCircle(4, 4, 1, color_white);
  EXPECT_EQ(changed(b, sentinel), rectangle(b, 3, 3, 5, 5));

  // Radius 3: e = 12, 11, 8, 3 for rows 0..3 from the centre -> half 3, 3, 2, 1.
  b = filled(9, 9, sentinel);
  b.DrawFilledCircle(4, 4, 3, color_white);
  EXPECT_EQ(pixel_probe::picture(b, sentinel, {{color_white, '#'}}),
            ".........\n"
            "...###...\n"
            "..#####..\n"
            ".#######.\n"
            ".#######.\n"
            ".#######.\n"
            "..#####..\n"
            "...###...\n"
            ".........\n");

  // Centred on each corner: only the quarter inside is drawn.
  b = filled(9, 9, sentinel);
  b.DrawFilledCircle(0, 0, 1, color_white);
  b.DrawFilledCircle(8, 8, 1, color_white);
  EXPECT_EQ(changed(b, sentinel), (pixel_set{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {7, 7}, {8, 7}, {7, 8}, {8, 8}}));
  b = filled(9, 9, sentinel);
  b.DrawFilledCircle(4, -2, 1, color_white);   // cy + r < 0
  b.DrawFilledCircle(4, 10, 1, color_white);   // cy - r >= height
  b.DrawFilledCircle(-2, 4, 1, color_white);   // spans left of the bitmap
  b.DrawFilledCircle(10, 4, 1, color_white);   // spans right of it
  EXPECT_TRUE(changed(b, sentinel).empty());
}

TEST(DrawBitmap, ClipsTheSourceOnEverySide) {
  brel_bitmap source(3, 3);
  // Each source pixel encodes its own position in red and green, so a wrong offset changes the
  // colour. Blue is 0, so none of them equals the sentinel.
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 3; x++) source.SetPixel(x, y, rgb_color(10 * x + 1, 10 * y + 1, 0));
  // Covers fully inside, cut on single sides, cut at corners and, in the last three, wholly
  // outside.
  int places[][2] = {{1, 1}, {-2, 1}, {1, -2}, {4, 3}, {-1, -1}, {-3, 0}, {6, 0}, {0, 5}};
  for (auto &place : places) {
    brel_bitmap b = filled(6, 5, sentinel);
    b.DrawBitmap(source, place[0], place[1]);
    pixel_set expected = rectangle(b, place[0], place[1], place[0] + 2, place[1] + 2);
    EXPECT_EQ(changed(b, sentinel), expected) << place[0] << "," << place[1];
    // Clipping on the left or top must skip source pixels. At x = -2, destination column 0 has to
    // show source column 2.
    for (auto [x, y] : expected)
      EXPECT_EQ(b.GetPixel(x, y), source.GetPixel(x - place[0], y - place[1])) << x << "," << y;
  }
}

TEST(DrawBitmapNukeAlpha, CompositesOverBlackIgnoringTheDestination) {
  const uint8_t rgb[] = {200, 100, 50, 255, 255, 255};
  const uint8_t alpha[] = {128, 255};
  brel_bitmap source;
  source.create_from_image(2, 1, rgb, alpha);
  brel_bitmap b = filled(3, 1, color_white);
  b.DrawBitmapNukeAlpha(source, 1, 0);
  // Each channel is multiplied by alpha and divided by 256: 200 * 128 / 256 = 100. The white
  // destination adds nothing, or the result would be brighter.
  EXPECT_EQ(b.GetPixel(1, 0), rgb_color(100, 50, 25));
  // Full alpha still loses a step, as 255 * 255 / 256 truncates to 254.
  EXPECT_EQ(b.GetPixel(2, 0), rgb_color(254, 254, 254));
  EXPECT_EQ(b.GetPixel(0, 0), color_white);
  EXPECT_EQ(b.GetAlpha(1, 0), 255);
}

TEST(DrawTextGlyph, BlendsByGreenCoverage) {
  brel_bitmap glyph(4, 1);
  glyph.SetPixelRGB(0, 0, 0, 0, 0);
  glyph.SetPixelRGB(1, 0, 0, 255, 0);
  glyph.SetPixelRGB(2, 0, 255, 128, 255);
  glyph.SetPixelRGB(3, 0, 255, 0, 255);  // only green counts: this is paper
  rgb_color fg(200, 100, 255), bg(10, 20, 30);

  brel_bitmap b = filled(4, 1, sentinel);
  b.DrawTextGlyph(glyph, 0, 0, fg, bg);
  // Zero coverage gives the exact background. The blend formula would give 10 * 255 / 256 = 9 for
  // red, so such pixels cannot go through it.
  EXPECT_EQ(b.GetPixel(0, 0), bg);
  EXPECT_EQ(b.GetPixel(1, 0), rgb_color(199, 99, 254));  // full coverage is one step short
  // Coverage 128 weighs the background by 127 and the text by 128. Red is (1270 + 25600) / 256 =
  // 104.
  EXPECT_EQ(b.GetPixel(2, 0), rgb_color((10 * 127 + 200 * 128) / 256, (20 * 127 + 100 * 128) / 256,
                                        (30 * 127 + 255 * 128) / 256));
  EXPECT_EQ(b.GetPixel(3, 0), bg);

  b = filled(4, 1, sentinel);
  b.DrawTextGlyphTransparent(glyph, 0, 0, fg);
  // In the transparent version zero coverage leaves the destination untouched, where the opaque
  // version writes bg.
  EXPECT_EQ(b.GetPixel(0, 0), sentinel);
  EXPECT_EQ(b.GetPixel(1, 0), rgb_color(199, 99, 254));
  // The same weights as above, but the background is whatever the bitmap already holds, here the
  // sentinel.
  EXPECT_EQ(b.GetPixel(2, 0), rgb_color((1 * 127 + 200 * 128) / 256, (2 * 127 + 100 * 128) / 256,
                                        (3 * 127 + 255 * 128) / 256));
  EXPECT_EQ(b.GetPixel(3, 0), sentinel);
}

TEST(DrawTextGlyph, ClipsLikeABitmap) {
  // A white glyph has full coverage everywhere, so each visible pixel must change in both
  // versions.
  brel_bitmap glyph = filled(3, 3, color_white);
  int places[][2] = {{-1, -1}, {2, 2}, {-3, 0}, {0, 4}};
  for (auto &place : places) {
    brel_bitmap b = filled(4, 4, sentinel);
    b.DrawTextGlyph(glyph, place[0], place[1], color_red, color_blue);
    EXPECT_EQ(changed(b, sentinel), rectangle(b, place[0], place[1], place[0] + 2, place[1] + 2));
    b = filled(4, 4, sentinel);
    b.DrawTextGlyphTransparent(glyph, place[0], place[1], color_red);
    EXPECT_EQ(changed(b, sentinel), rectangle(b, place[0], place[1], place[0] + 2, place[1] + 2));
  }
}

TEST(DrawPanelBorder, DefaultAndGivenColours) {
  brel_bitmap b(6, 4);
  // The left and right borders are two columns wide, the top and bottom one row high. By default
  // the inner column on the left is grey and the rest white.
  DrawPanelBorder(b, 6, 4, BORDER_TOP | BORDER_RIGHT | BORDER_BOTTOM | BORDER_LEFT);
  EXPECT_EQ(pixel_probe::picture(b, color_black, {{color_white, 'W'}, {color_grey, 'g'}}),
            "WWWWWW\n"
            "Wg..WW\n"
            "Wg..WW\n"
            "WWWWWW\n");
  brel_bitmap c(6, 4);
  // A given colour replaces both defaults, so the inner left column is red as well.
  DrawPanelBorder(c, 6, 4, BORDER_LEFT | BORDER_BOTTOM, color_red);
  EXPECT_EQ(pixel_probe::picture(c, color_black, {{color_red, 'r'}}),
            "rr....\n"
            "rr....\n"
            "rr....\n"
            "rrrrrr\n");
}

TEST(BrelBitmap, MissingPixelDataIsLoggedAndDrawsNothing) {
  int saved = get_debug_level();
  std::string log_path = skiff_test::capture_debug_log();
  set_debug_level(2);
  // A width of 0 leaves the bitmap without pixels, the state the calls below must cope with as
  // destination and as source.
  brel_bitmap empty(0, 5);
  brel_bitmap good(2, 2);
  EXPECT_FALSE(empty.has_pixels());
  empty.ClearAlpha();
  empty.Clear(color_white);
  empty.DrawFilledCircle(0, 0, 3, color_white);
  empty.DrawFilledRectangle(0, 0, 3, 3, color_white);
  empty.DrawXGradientRectangle(0, 0, 3, 3, color_white, color_red);
  empty.DrawYGradientRectangle(0, 0, 3, 3, color_white, color_red);
  empty.DrawTextGlyph(good, 0, 0, color_white, color_red);
  good.DrawTextGlyph(empty, 0, 0, color_white, color_red);
  good.DrawTextGlyphTransparent(empty, 0, 0, color_white);
  empty.DrawBitmap(good, 0, 0);
  good.DrawBitmapNukeAlpha(empty, 0, 0);
  // Both line functions return without a message, so the expected log has no entry for them.
  empty.DrawLine(0, 0, 5, 5, color_white);
  empty.DrawGradientLine(0, 0, 5, 5, color_white, color_red);
  set_debug_level(saved);
  brel_client_debug_logfile_close();
  // The calls that used the empty bitmap as a source must leave this destination unchanged.
  EXPECT_TRUE(changed(good, color_black).empty());
  // The complete log is compared, so the messages must appear once per failing call and in call
  // order. The text says whether source or destination was missing.
  EXPECT_EQ(skiff_test::read_file(log_path),
            "Error in brel_bitmap::ClearAlpha(), pixel data failed?\n"
            "Error in brel_bitmap::Clear(), pixel data failed?\n"
            "Error in brel_bitmap::DrawFilledCircle(), pixel data failed?\n"
            "Error in brel_bitmap::DrawFilledRectangle(), pixel data failed?\n"
            "Error in brel_bitmap::DrawXGradientRectangle(), pixel data failed?\n"
            "Error in brel_bitmap::DrawYGradientRectangle(), pixel data failed?\n"
            "Error in brel_bitmap::DrawTextGlyph(), pixel data dest failed?\n"
            "Error in brel_bitmap::DrawTextGlyph(), pixel data src failed?\n"
            "Error in brel_bitmap::DrawTextGlyphTransparent(), pixel data src failed?\n"
            "Error in brel_bitmap::DrawBitmap(), pixel data dest failed?\n"
            "Error in brel_bitmap::DrawBitmapNukeAlpha(), pixel data src failed?\n");
}

}  // namespace
