/*
 * Compares the bitmap's line drawing with simple reference walks that visit each step and keep
 * only what falls inside the bitmap. The references return maps from position to colour, and
 * drawn() turns a bitmap into the same form, so one equality checks both. Small tables fix the
 * exact pixels and colours, then thousands of random lines and a few very long ones test clipping.
 * A change to the rounding in the bitmap's lines must be made in the references too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>

#include "draw/brel_bitmap.h"
#include "draw/pixel_probe.h"

using pixel_probe::changed;
using pixel_probe::pixel_set;

namespace {

// Straightforward walks of every step, recording what lands inside a w x h
// bitmap; the bitmap's lines skip invisible steps and must agree with these.
using pixel_map = std::map<std::pair<int, int>, rgb_color>;

// Steps along the longer axis and moves the other axis whenever the error term drops below zero.
// For (0,0) to (5,2), e starts at 5 / 2 = 2 and goes 0, then -2, which becomes 3 and moves y to 1
// for x = 2. It next moves y to 2 at x = 4.
pixel_map reference_line(int w, int h, int x1, int y1, int x2, int y2) {
  pixel_map out;
  auto set = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < w && y < h) out[{x, y}] = color_white;
  };
  int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
  if (dx == 0 && dy == 0) {
    set(x1, y1);
  } else if (dx > dy) {
    // Sorting the ends makes a line and its reverse give the same pixels. Without it, ties in the
    // rounding could fall differently by direction.
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    int step = y1 > y2 ? -1 : 1, e = dx / 2, y = y1;
    for (int x = x1; x <= x2; x++) {
      set(x, y);
      e -= dy;
      if (e < 0) e += dx, y += step;
    }
  } else {
    // Lines with dx equal to dy also come here, where x moves on each step.
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    int step = x1 > x2 ? -1 : 1, e = dy / 2, x = x1;
    for (int y = y1; y <= y2; y++) {
      set(x, y);
      e -= dx;
      if (e < 0) e += dy, x += step;
    }
  }
  return out;
}

// Walks from the first point to the second without swapping, because the colour runs in that
// direction.
pixel_map reference_gradient_line(int w, int h, int x1, int y1, int x2, int y2, rgb_color c1, rgb_color c2) {
  pixel_map out;
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  bool x_major = dx > dy;
  int major = x_major ? dx : dy, minor = x_major ? dy : dx;
  int a = x_major ? x1 : y1, a_end = x_major ? x2 : y2, b = x_major ? y1 : x1;
  int a_dir = a <= a_end ? 1 : -1;
  int b_step = (x_major ? y1 < y2 : x1 < x2) ? 1 : -1;
  // Colours are kept in 1/256 steps. Dividing by major + 1, the number of pixels, leaves the last
  // pixel one step short of c2.
  int sr = (c2.red * 256 - c1.red * 256) / (major + 1), sg = (c2.green * 256 - c1.green * 256) / (major + 1),
      sb = (c2.blue * 256 - c1.blue * 256) / (major + 1);
  // The error starts at minus half the length and triggers at zero or above, the reverse of the
  // sign used in reference_line.
  int vr = c1.red * 256, vg = c1.green * 256, vb = c1.blue * 256, e = -(major / 2);
  for (int k = 0; k <= major; k++, a += a_dir) {
    int x = x_major ? a : b, y = x_major ? b : a;
    if (x >= 0 && y >= 0 && x < w && y < h) out[{x, y}] = rgb_color((vr >> 8) & 255, (vg >> 8) & 255, (vb >> 8) & 255);
    // The colour advances for invisible pixels as well, so a clipped line shows the same colours
    // as the matching part of a full one.
    vr += sr, vg += sg, vb += sb;
    // With major equal to 1, e starts at 0. Without this line the test e >= 0 would move b off the
    // axis after the first pixel.
    if (minor == 0) continue;  // an axis that does not change never steps
    e += minor;
    if (e >= 0) e -= major, b += b_step;
  }
  return out;
}

// Black pixels are left out, since they cannot be told from the untouched background.
pixel_map drawn(const brel_bitmap &bitmap) {
  pixel_map out;
  for (const auto &p : changed(bitmap, color_black)) out[p] = bitmap.GetPixel(p.first, p.second);
  return out;
}

TEST(DrawLine, SetsTheBresenhamPixelsInEitherDirection) {
  // The first two rows are one line in both directions and expect the same set. The last is a
  // single point.
  struct row {
    int x1, y1, x2, y2;
    pixel_set expected;
  } rows[] = {
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {5, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {1, 0, 0, 3, {{1, 0}, {1, 1}, {0, 2}, {0, 3}}},
      {2, 2, 2, 2, {{2, 2}}},
  };
  for (const row &r : rows) {
    brel_bitmap b(8, 8);
    b.DrawLine(r.x1, r.y1, r.x2, r.y2, color_white);
    EXPECT_EQ(changed(b, color_black), r.expected) << r.x1 << "," << r.y1 << " to " << r.x2 << "," << r.y2;
  }
}

TEST(DrawLine, LeavesAlphaAlone) {
  brel_bitmap b(4, 4);
  // This is the alpha byte of pixel (0, 0), set to an unusual value so that any write to it would
  // show.
  b.data()[brel_bitmap::alpha_offset] = 7;
  b.DrawLine(0, 0, 3, 0, color_red);
  EXPECT_EQ(b.GetAlpha(0, 0), 7);
  EXPECT_EQ(b.GetPixel(0, 0), color_red);
}

// Random lines with end points well outside a small bitmap, plus a few that
// are millions of pixels long, against the step-by-step walk.
TEST(DrawLine, ClippedLinesMatchAFullWalk) {
  // The fixed seed repeats the same sequence on each run, so a failing line can be reproduced.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-60, 90);
  for (int i = 0; i < 3000; i++) {
    int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    brel_bitmap b(37, 23);
    b.DrawLine(x1, y1, x2, y2, color_white);
    ASSERT_EQ(drawn(b), reference_line(37, 23, x1, y1, x2, y2)) << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
  // Here nearly all steps lie outside, so the bitmap's error term after the skipped steps must
  // equal the one reached by walking them all.
  int far[][4] = {{-3000000, -1000000, 3000000, 1000000}, {5, -4000000, 7, 4000000}, {-2000000, 9, 2000000, 10}};
  for (auto &f : far) {
    brel_bitmap b(37, 23);
    b.DrawLine(f[0], f[1], f[2], f[3], color_white);
    EXPECT_EQ(drawn(b), reference_line(37, 23, f[0], f[1], f[2], f[3]));
  }
}

TEST(DrawGradientLine, StartsAtColour1AndStopsOneStepShort) {
  brel_bitmap b(8, 2);
  b.DrawGradientLine(0, 0, 3, 0, color_black, rgb_color(255, 128, 8));
  // step = 255 * 256 / 4 etc.; each pixel shows v >> 8
  EXPECT_EQ(b.GetPixel(0, 0), color_black);
  // Red is 16320 >> 8 = 63, green 8192 >> 8 = 32 and blue 512 >> 8 = 2.
  EXPECT_EQ(b.GetPixel(1, 0), rgb_color(63, 32, 2));
  EXPECT_EQ(b.GetPixel(3, 0), rgb_color(191, 96, 6));
  EXPECT_EQ(b.GetPixel(4, 0), color_black);
  // Downward colours round toward minus infinity.
  brel_bitmap d(4, 1);
  // Drawn from right to left, so x = 2 has the first colour and x = 0 the last.
  d.DrawGradientLine(2, 0, 0, 0, color_white, color_black);
  EXPECT_EQ(d.GetPixel(2, 0), color_white);
  EXPECT_EQ(d.GetPixel(1, 0), rgb_color(170, 170, 170));  // 65280 - 21760 = 43520 -> 170
  EXPECT_EQ(d.GetPixel(0, 0), rgb_color(85, 85, 85));
}

TEST(DrawGradientLine, TwoPixelLinesStayOnTheirAxis) {
  // Both axes in both directions. A length of 1 is where the error term starts at zero, so a
  // missing axis check would show up here.
  struct row {
    int x1, y1, x2, y2;
  } rows[] = {{1, 1, 2, 1}, {2, 1, 1, 1}, {1, 1, 1, 2}, {1, 2, 1, 1}};
  for (const row &r : rows) {
    brel_bitmap b(4, 4);
    b.DrawGradientLine(r.x1, r.y1, r.x2, r.y2, color_white, color_white);
    EXPECT_EQ(changed(b, color_black), (pixel_set{{r.x1, r.y1}, {r.x2, r.y2}}))
        << r.x1 << "," << r.y1 << " to " << r.x2 << "," << r.y2;
  }
}

TEST(DrawGradientLine, ClippedLinesMatchAFullWalk) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coord(-50, 80), channel(0, 255);
  for (int i = 0; i < 3000; i++) {
    int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    // Random channels make some colours rise and others fall along the same line, which covers
    // negative steps too.
    rgb_color c1(channel(rng), channel(rng), channel(rng)), c2(channel(rng), channel(rng), channel(rng));
    brel_bitmap b(29, 31);
    b.Clear(color_black);
    b.DrawGradientLine(x1, y1, x2, y2, c1, c2);
    pixel_map expected = reference_gradient_line(29, 31, x1, y1, x2, y2, c1, c2);
    // Pixels drawn in black are indistinguishable from the background.
    std::erase_if(expected, [](const auto &p) { return p.second == color_black; });
    ASSERT_EQ(drawn(b), expected) << x1 << "," << y1 << " to " << x2 << "," << y2;
  }
}

}  // namespace
