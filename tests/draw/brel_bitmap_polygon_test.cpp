/*
 * Checks polygon filling and outlining through small pixel pictures and through the debug log.
 * DrawPolygon shifts the points by two offsets, fills between edge crossings row by row in the
 * last colour, and draws the outline over that in the other colour. The tests cover shared
 * vertices, concave shapes, limits on the point count and clipping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/debug_log.h"
#include "draw/brel_bitmap.h"
#include "draw/pixel_probe.h"
#include "support/test_env.h"

namespace {

// Sets a debug level and captures the log for one test. Members are initialised in order, so
// "saved" holds the earlier level before the constructor body changes it.
struct log_capture {
  int saved = get_debug_level();
  std::string path = skiff_test::capture_debug_log();
  explicit log_capture(int level) { set_debug_level(level); }
  // Restores the level, closes the log and returns its content. There is no destructor to do this,
  // so each user must call it once drawing is done.
  std::string text() {
    set_debug_level(saved);
    brel_client_debug_logfile_close();
    return skiff_test::read_file(path);
  }
};

TEST(DrawPolygon, FillsBelowTheTopThenDrawsTheOutline) {
  // Shifted by the offsets onto (0,0), (10,4), (0,4). The long edge has slope
  // 2.5, so the fill rows end at 2, 5, 7 (truncated) and 10.
  brel_point points[] = {{1, -1}, {11, 3}, {1, 3}};
  // Green stays visible only where the outline does not cover it. In row 1 the fill spans x = 0 to
  // 2, but the outline takes 0, 2 and 3, which leaves x = 1.
  brel_bitmap b(12, 6);
  b.DrawPolygon(3, points, -1, 1, color_red, color_green);
  EXPECT_EQ(pixel_probe::picture(b, color_black, {{color_red, 'o'}, {color_green, '#'}}),
            "oo..........\n"
            "o#oo........\n"
            "o###ooo.....\n"
            "o######oo...\n"
            "ooooooooooo.\n"
            "............\n");
}

TEST(DrawPolygon, AVertexWhereOneEdgeEndsAndTheNextStartsCountsOnce) {
  log_capture log(2);
  // Row 4 passes through the vertex (8, 4), shared by two edges. Counted once it pairs with the
  // crossing at x = 0. Counted twice it would leave three crossings, which cannot be paired.
  brel_point points[] = {{0, 0}, {6, 0}, {8, 4}, {6, 8}, {0, 8}};
  brel_bitmap b(10, 10);
  b.DrawPolygon(5, points, 0, 0, color_red, color_green);
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(b.GetPixel(4, 4), color_green);
  EXPECT_EQ(b.GetPixel(7, 4), color_green);
  EXPECT_EQ(b.GetPixel(8, 4), color_red);
  EXPECT_EQ(b.GetPixel(9, 4), color_black);
  EXPECT_EQ(b.GetPixel(4, 9), color_black);
}

TEST(DrawPolygon, ConcaveShapesFillEachSpanSeparately) {
  // A "U": the notch between the arms stays empty.
  brel_point points[] = {{0, 0}, {2, 0}, {2, 4}, {5, 4}, {5, 0}, {7, 0}, {7, 6}, {0, 6}};
  brel_bitmap b(8, 7);
  b.DrawPolygon(8, points, 0, 0, color_red, color_green);
  EXPECT_EQ(pixel_probe::picture(b, color_black, {{color_red, 'o'}, {color_green, '#'}}),
            "ooo..ooo\n"
            "o#o..o#o\n"
            "o#o..o#o\n"
            "o#o..o#o\n"
            "o#oooo#o\n"
            "o######o\n"
            "oooooooo\n");
}

TEST(DrawPolygon, AcceptsThreeTo999Points) {
  std::vector<brel_point> points(1000);
  // A zigzag between x = 0 and 20 with y from 0 to 19, so any prefix of the points stays inside
  // the 24 x 24 bitmap.
  for (int i = 0; i < 1000; i++) points[i] = {i % 2 ? 20 : 0, i / 50};
  struct row {
    int count;
    const char *message;
  } rows[] = {
      {2, "Error in brel_bitmap::DrawPolygon(), only got 2 points, need a minimum of 3.\n"},
      {-1, "Error in brel_bitmap::DrawPolygon(), only got -1 points, need a minimum of 3.\n"},
      {1000, "Error in brel_bitmap::DrawPolygon(), got 1000 points, max is 1000.\n"},
      {999, ""},
      {3, ""},
  };
  for (const row &r : rows) {
    log_capture log(1);
    brel_bitmap b(24, 24);
    b.DrawPolygon(r.count, points.data(), 0, 0, color_red, color_green);
    bool drew = !pixel_probe::changed(b, color_black).empty();
    EXPECT_EQ(log.text(), r.message) << r.count;
    // A refused count must draw nothing, and an accepted one must draw something without a
    // message.
    EXPECT_EQ(drew, *r.message == 0) << r.count;
  }
}

TEST(DrawPolygon, ClipsAgainstEverySide) {
  // A diamond far larger than the bitmap leaves no pixel outside it and fills
  // the whole inside.
  brel_point points[] = {{5, -40}, {50, 4}, {5, 50}, {-40, 4}};
  brel_bitmap b(10, 8);
  b.DrawPolygon(4, points, 0, 0, color_red, color_green);
  // Comparing against the fill colour lists the pixels that are not green, so an empty result
  // rules out both gaps and stray outline.
  EXPECT_EQ(pixel_probe::changed(b, color_green).size(), 0u);
}

}  // namespace
