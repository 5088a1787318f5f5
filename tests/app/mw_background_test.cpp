// The main window's background: each pattern probed by its pixels, the size
// of the kept bitmap over resizes and many theme changes, the logo's place in
// each layout and the click that opens the web site.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/mw_background.h"
#include "draw/brel_font.h"
#include "draw/brel_pixel_glyph_source.h"

namespace {
const background_colors colours{{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};

std::set<uint32_t> colours_used(const brel_bitmap &b) {
  std::set<uint32_t> used;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) used.insert(b.GetPixel(x, y).to_rgb24());
  return used;
}

brel_bitmap pattern(int style, const background_colors &c = colours) {
  brel_bitmap b(256, 256);
  draw_background_pattern(b, style, c);
  return b;
}

std::vector<bool> ink(const brel_bitmap &b) {
  std::vector<bool> mask;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) mask.push_back(b.GetPixel(x, y).to_rgb24() != 0);
  return mask;
}
}  // namespace

TEST(MwBackground, EachPatternUsesItsColours) {
  const uint32_t black = 0, a = colours.a.to_rgb24(), b = colours.b.to_rgb24(), c = colours.c.to_rgb24();
  EXPECT_EQ(colours_used(pattern(bg_none)), (std::set<uint32_t>{black}));
  EXPECT_EQ(colours_used(pattern(bg_solid)), (std::set<uint32_t>{c}));
  EXPECT_EQ(colours_used(pattern(bg_maze1)), (std::set<uint32_t>{black, b}));
  EXPECT_EQ(colours_used(pattern(bg_maze2)), (std::set<uint32_t>{black, a, b}));
  EXPECT_EQ(colours_used(pattern(bg_maze3)), (std::set<uint32_t>{black, a, b}));
  EXPECT_EQ(colours_used(pattern(bg_bubbles)), (std::set<uint32_t>{black, a, b, c}));
  // Unknown styles draw Maze2.
  EXPECT_EQ(ink(pattern(17)), ink(pattern(bg_maze2)));
}

TEST(MwBackground, PatternGeometryProbes) {
  // Every maze cell starts its wall at the grid point.
  const brel_bitmap maze1 = pattern(bg_maze1);
  for (int y = 0; y < 250; y += 25)
    for (int x = 0; x < 250; x += 35) EXPECT_EQ(maze1.GetPixel(x, y), colours.b) << x << "," << y;
  // Maze3's diagonals always cross the middle of their cell, one way or the other.
  const brel_bitmap maze3 = pattern(bg_maze3);
  for (int y = 0; y < 250; y += 25)
    for (int x = 0; x < 250; x += 35)
      EXPECT_TRUE(maze3.GetPixel(x + 2, y + 2).to_rgb24() != 0 || maze3.GetPixel(x + 3, y + 2).to_rgb24() != 0)
          << x << "," << y;
  // Bubbles are rings: a black middle inside coloured pixels.
  const brel_bitmap bubbles = pattern(bg_bubbles);
  int rings = 0;
  for (int y = 3; y < 253; ++y)
    for (int x = 3; x < 253; ++x)
      if (bubbles.GetPixel(x, y).to_rgb24() == 0 && bubbles.GetPixel(x - 2, y).to_rgb24() != 0 &&
          bubbles.GetPixel(x + 2, y).to_rgb24() != 0)
        ++rings;
  EXPECT_GT(rings, 50);
}

TEST(MwBackground, SamePatternEveryTimeAndInNewColours) {
  for (int style : {bg_maze1, bg_maze2, bg_maze3, bg_bubbles}) {
    const brel_bitmap first = pattern(style), second = pattern(style);
    EXPECT_EQ(0, memcmp(first.data(), second.data(), first.data_size())) << style;
  }
  const background_colors other{{10, 10, 10}, {90, 90, 0}, {0, 90, 90}};
  for (int style : {bg_maze1, bg_maze3, bg_bubbles}) EXPECT_EQ(ink(pattern(style)), ink(pattern(style, other))) << style;
  // A row is the same wherever the bitmap ends.
  brel_bitmap wide(512, 256);
  draw_background_pattern(wide, bg_maze2, colours);
  const brel_bitmap narrow = pattern(bg_maze2);
  for (int x = 0; x < 250; ++x) ASSERT_EQ(wide.GetPixel(x, 100), narrow.GetPixel(x, 100)) << x;
}

TEST(MwBackground, BitmapSizeFollowsTheClientArea) {
  mw_background bg;
  EXPECT_EQ(bg.bitmap(), nullptr);
  EXPECT_TRUE(bg.rebuild(984, 700, bg_maze2, 2, colours, false));
  EXPECT_EQ(bg.bitmap()->width(), 1024);
  EXPECT_EQ(bg.bitmap()->height(), 768);
  // Shrinking keeps it; the same size without a change draws nothing.
  EXPECT_FALSE(bg.rebuild(500, 300, bg_maze2, 2, colours, false));
  EXPECT_FALSE(bg.rebuild(984, 700, bg_maze2, 2, colours, false));
  EXPECT_EQ(bg.bitmap()->width(), 1024);
  EXPECT_TRUE(bg.rebuild(1030, 700, bg_maze2, 2, colours, false));
  EXPECT_EQ(bg.bitmap()->width(), 1280);
  EXPECT_EQ(bg.bitmap()->height(), 768);
  // A style or theme change redraws.
  EXPECT_TRUE(bg.rebuild(1030, 700, bg_bubbles, 2, colours, false));
  EXPECT_TRUE(bg.rebuild(1030, 700, bg_bubbles, 3, colours, false));
}

TEST(MwBackground, ManyThemeChangesKeepTheSize) {
  mw_background bg;
  bg.rebuild(984, 700, bg_maze2, 0, colours, false);
  for (int change = 0; change < 40; ++change) {
    EXPECT_TRUE(bg.rebuild(984, 700, bg_maze1 + change % 4, change % 9, colours, true));
    ASSERT_EQ(bg.bitmap()->width(), 1024) << change;
    ASSERT_EQ(bg.bitmap()->height(), 768) << change;
  }
  // After the window shrank, the next change sizes it from the window again.
  bg.rebuild(300, 200, bg_maze1, 1, colours, true);
  EXPECT_EQ(bg.bitmap()->width(), 512);
  EXPECT_EQ(bg.bitmap()->height(), 256);
}

TEST(MwBackground, LogoPlacementByLayout) {
  struct row {
    int layout, logo_x, logo_y, caption_x, caption_y;
    layout_rect rect;
  };
  // Caption 200 by 12 in a 1000 by 700 client area: box 200 by 50.
  const row rows[] = {
      {2, 4, 0, 0, 38, {0, 0, 200, 50}},
      {1, 4, 655, 0, 688, {0, 650, 200, 50}},
      {0, 804, 655, 800, 688, {800, 650, 200, 50}},
  };
  for (const row &r : rows) {
    const logo_placement p = place_logo(r.layout, 1000, 700, 200, 12);
    EXPECT_EQ(p.logo_x, r.logo_x) << r.layout;
    EXPECT_EQ(p.logo_y, r.logo_y) << r.layout;
    EXPECT_EQ(p.caption_x, r.caption_x) << r.layout;
    EXPECT_EQ(p.caption_y, r.caption_y) << r.layout;
    EXPECT_EQ(p.rect, r.rect) << r.layout;
  }
  // A caption narrower than the logo centres under it.
  const logo_placement narrow = place_logo(2, 1000, 700, 100, 12);
  EXPECT_EQ(narrow.caption_x, 46);
  EXPECT_EQ(narrow.rect.width, logo_width);
}

TEST(MwBackground, LogoOpensOnThePressInsideOnly) {
  const logo_placement p = place_logo(0, 1000, 700, 200, 12);
  EXPECT_TRUE(logo_click(p, true, 800, 650));
  EXPECT_TRUE(logo_click(p, true, 999, 699));
  EXPECT_FALSE(logo_click(p, true, 799, 650));
  EXPECT_FALSE(logo_click(p, true, 1000, 699));
  EXPECT_FALSE(logo_click(p, true, 900, 649));
  // Motion with the button held, or any other button, is no press.
  EXPECT_FALSE(logo_click(p, false, 900, 680));
}

TEST(MwBackground, PaintedFrameShowsPatternLogoAndCaption) {
  brel_pixel_glyph_source glyphs;
  brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, true, "", 0, &glyphs);
  brel_bitmap logo;
  draw_logo(logo);
  ASSERT_EQ(logo.width(), logo_width);
  ASSERT_EQ(logo.height(), logo_height);
  mw_background bg;
  bg.rebuild(640, 480, bg_solid, 0, colours, false);
  brel_bitmap frame(640, 480);
  const logo_placement p = paint_mw_background(frame, bg.bitmap(), logo, font, "www.example.net", 0);
  EXPECT_EQ(frame.GetPixel(0, 0), colours.c);
  EXPECT_EQ(frame.GetPixel(p.logo_x + 100, p.logo_y + 20), logo.GetPixel(100, 20));
  EXPECT_EQ(frame.GetPixel(p.logo_x - 1, p.logo_y + 20), colours.c);
  // The caption is white (as the glyph blend gives it) on black.
  int tw = 0, th = 0;
  font.GetTextExtent("www.example.net", &tw, &th);
  std::set<uint32_t> caption;
  for (int x = p.caption_x; x < p.caption_x + tw; ++x)
    for (int y = p.caption_y; y < p.caption_y + th; ++y) caption.insert(frame.GetPixel(x, y).to_rgb24());
  ASSERT_EQ(caption.size(), 2u);
  EXPECT_EQ(*caption.begin(), 0u);
  EXPECT_GE(*caption.rbegin(), 0xF0F0F0u);
}
