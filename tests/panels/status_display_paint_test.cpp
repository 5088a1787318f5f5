/*
 * Tests how the status display is laid out, drawn and described by tooltips. The layout turns the
 * panel size, the visible parts and the font into a geometry; the painter and the tooltip lookup
 * then read that geometry along with the model. Most paint tests probe single pixels at places
 * computed from the geometry, so they follow a layout change, while the golden tests compare whole
 * pictures. Several cases use the largest ints a server could send, to show that lengths and tick
 * counts stay bounded.
 */
#include "panels/brel_status_display_paint.h"

#include <gtest/gtest.h>

#include <set>

#include "draw/pixel_probe.h"
#include "panels/golden_image.h"

namespace {

// The bundled pixel font at 9 points: every glyph 9 by 12 pixels.
const brel_font &test_font() {
  static const brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  return font;
}

const status_display_parts bars_and_experience{true, true, false};
const status_display_parts all_parts{true, true, true};

// Ties a model, a geometry and a bitmap of one size together. The layout runs once, in the
// constructor, so records applied later change the bars but not their places.
struct panel {
  status_display_model model;
  status_display_geometry geometry;
  brel_bitmap bitmap;
  panel(int w, int h, status_display_parts parts) : bitmap(w, h) {
    // The model and the layout get the same parts; if they differed, the painter would draw bars
    // for which no place was worked out.
    model.shown = parts;
    layout_status_display(geometry, w, h, parts, test_font());
  }
  void paint(status_display_look look = {}) { render_status_display(bitmap, model, geometry, test_font(), look); }
  rgb_color at(int x, int y) const { return bitmap.GetPixel(x, y); }
};

TEST(StatusDisplayLayout, TextLevelFollowsTheWidth) {
  // Text widths in 9-pixel glyphs: four bars need 63 glyphs of text at level 0,
  // 51 at level 1 and 39 at level 2; three bars 52, 42 and 30.
  struct {
    status_display_parts parts;
    int width;
    int level;
    int bar_width;
  } cases[] = {
      {bars_and_experience, 1920, 0, (1920 - 567 - 20) / 4},
      {bars_and_experience, 900, 1, (900 - 459 - 20) / 4},
      {bars_and_experience, 700, 2, (700 - 351 - 20) / 4},
      {bars_and_experience, 600, 3, (600 - 50) / 4},
      {bars_and_experience, 100, 3, 15},
      {all_parts, 1920, 0, (1920 - 468 - 20) / 3},
      {all_parts, 800, 1, (800 - 378 - 20) / 3},
      {{true, false, false}, 60, 3, 15},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.width);
    status_display_geometry g;
    // Text shrinks until the bars get enough room. At 700 pixels, level 1 would leave (700 - 459 -
    // 20) / 4 = 55 per bar, so level 2 is used with 82. Level 3 has no text, only 10-pixel gaps:
    // (600 - 50) / 4 = 137. A bar is at least 15 wide, even where 100 pixels would leave only 12.
    layout_status_display(g, c.width, 21, c.parts, test_font());
    EXPECT_EQ(g.text_level, c.level);
    EXPECT_EQ(g.bar_width, c.bar_width);
  }
}

TEST(StatusDisplayLayout, BarPositions) {
  status_display_geometry g;
  layout_status_display(g, 1920, 21, bars_and_experience, test_font());
  // Each bar is followed by its level-0 text: 16, 18 and 18 glyphs.
  EXPECT_EQ(g.health_x, 10);
  // The bar width is (1920 - 567 - 20) / 4 = 333, and the 16 glyphs after the health bar take 144.
  EXPECT_EQ(g.mana_x, 10 + 333 + 144);
  EXPECT_EQ(g.movement_x, g.mana_x + 333 + 162);
  EXPECT_EQ(g.experience_x, g.movement_x + 333 + 162);
  // Three bars: the experience bar sits under the movement bar.
  layout_status_display(g, 1920, 42, all_parts, test_font());
  EXPECT_EQ(g.experience_x, g.movement_x);
  // Level 3 leaves 10 pixels between the bars.
  layout_status_display(g, 600, 21, bars_and_experience, test_font());
  // (600 - 50) / 4 is cut to 137, so mana starts at 157.
  EXPECT_EQ(g.mana_x, 10 + 137 + 10);
}

TEST(StatusDisplayLayout, RowsForOneAndTwoRowPanels) {
  status_display_geometry g;
  layout_status_display(g, 800, 42, all_parts, test_font());
  // A 42-pixel panel is two rows of 21. The main bars use the lower one, so their top is 21 + 5 =
  // 26, and text 12 high is centred at (21 - 12) / 2 = 4 within its row. With a single row both
  // kinds of bar share the same top.
  EXPECT_EQ(g.bar_height, 10);
  EXPECT_EQ(g.second_bar_top, 5);
  EXPECT_EQ(g.main_bar_top, 26);
  EXPECT_EQ(g.second_text_top, (21 - 12) / 2);
  EXPECT_EQ(g.main_text_top, 21 + 4);
  layout_status_display(g, 800, 21, bars_and_experience, test_font());
  EXPECT_EQ(g.bar_height, 10);
  EXPECT_EQ(g.main_bar_top, 5);
  EXPECT_EQ(g.second_bar_top, 5);
  EXPECT_EQ(g.main_text_top, 4);
}

TEST(StatusDisplayLayout, ExperienceAloneTakesTwoThirds) {
  struct {
    int width, level;
  } cases[] = {{900, status_text_long}, {40, status_text_none}};
  for (const auto &c : cases) {
    status_display_geometry g;
    // Starts at the no-text level, so the wide case passes only if the layout sets the level
    // itself.
    g.text_level = status_text_none;
    layout_status_display(g, c.width, 21, {false, true, false}, test_font());
    EXPECT_EQ(g.experience_x, 10);
    // Integer division applies: 900 gives 600, and 40 gives 26, where no text is shown.
    EXPECT_EQ(g.bar_width, 2 * c.width / 3);
    EXPECT_EQ(g.text_level, c.level) << c.width;
  }
}

TEST(StatusDisplayPaint, HalfFullHealthBar) {
  panel p(1920, 21, bars_and_experience);
  p.model.apply_hp("100 200 50 50 30 30");
  p.paint();
  const status_display_geometry &g = p.geometry;
  // 100 of 200 fills half of the 333-pixel bar, cut to f = 166. The fill covers x to x + f - 1,
  // and bottom is the last row inside the bar.
  const int x = g.health_x, top = g.main_bar_top, bottom = top + g.bar_height - 1, f = g.bar_width / 2;
  const rgb_color fill = health_bar_colors.fill, edge = health_bar_colors.edge;
  struct probe {
    int x, y;
    rgb_color color;
  } probes[] = {
      {x, top + 1, fill},              // first pixel of the fill
      {x + f - 1, top + 1, fill},      // last pixel of the fill
      {x + f, top + 1, color_black},   // just past it
      {x, top, edge},                  // edge lines along the top and bottom
      {x, bottom, edge},
      {x + f - 2, top, edge},
      {x + f - 1, top, color_black},   // the rounded end
      {x + f - 1, bottom, color_black},
      {x - 1, top + 1, color_white},   // frame ends
      {x + g.bar_width, top + 1, color_white},
      {x + f + 5, top + g.bar_height / 2, color_white},  // middle line past the fill
      // The one tick (100 of 200) lies at the fill's end, drawn as two dots.
      {x + f, top - 1, edge},
      {x + f, bottom + 2, fill},
  };
  for (const probe &pr : probes) EXPECT_EQ(p.at(pr.x, pr.y), pr.color) << "(" << pr.x << "," << pr.y << ")";
  // Mana and movement are full: no rounded end and no tick marks.
  const int mana_end = g.mana_x + g.bar_width - 1;
  EXPECT_EQ(p.at(mana_end, top), mana_bar_colors.edge);
  EXPECT_EQ(p.at(mana_end, top + 1), mana_bar_colors.fill);
  // The maximum of 50 is below 100, so no tick belongs above the mana bar.
  for (int tx = g.mana_x; tx < g.mana_x + g.bar_width; tx++) EXPECT_EQ(p.at(tx, top - 1), color_black);
}

TEST(StatusDisplayPaint, FillLengthsClampAndSurviveServerExtremes) {
  struct {
    int64_t value, maximum;
    int fill;
  } cases[] = {
      {100, 200, 150},       {-5, 200, 0},       {500, 200, 300},     {10, 0, 300},
      {1, -7, 300},          {0, 0, 0},          {2147483647, 2147483647, 300},
      {2147483647, 1, 300},  {-2147483648LL, 1, 0}, {1073741824, 2147483647, 150},
  };
  // The value is held between 0 and the maximum. A maximum of zero or less gives a full bar for a
  // positive value and an empty one for 0. The 64-bit arguments matter: 300 * 2147483647 does not
  // fit an int.
  for (const auto &c : cases) EXPECT_EQ(bar_fill_length(300, c.value, c.maximum), c.fill) << c.value << "/" << c.maximum;
}

// Columns of the bar that carry a tick, as the marks are drawn on an empty bitmap.
std::set<int> tick_columns(int bar_width, int value, int maximum) {
  brel_bitmap b(bar_width + 20, 20);
  draw_bar_ticks(b, 5, 8, bar_width, 6, value, maximum, health_bar_colors);
  std::set<int> columns;
  // Gathers the column of every pixel that is no longer black, so the several dots or dashes of
  // one tick count once.
  for (const auto &[x, y] : pixel_probe::changed(b, color_black)) columns.insert(x);
  return columns;
}

TEST(StatusDisplayPaint, TickMarksEveryHundred) {
  brel_bitmap b(60, 20);
  // 50 of 400 on a 40-pixel bar: ticks at 100, 200, 300 above the value are white dashes.
  draw_bar_ticks(b, 5, 8, 40, 6, 50, 400, health_bar_colors);
  // A tick for k lies at 5 + 40 * k / 400, which gives columns 15, 25 and 35.
  const std::string expected_row = "...............W.........W.........W........................";
  for (int y : {10, 11, 12}) {
    std::string row;
    for (int x = 0; x < 60; x++) row += b.GetPixel(x, y) == color_white ? 'W' : '.';
    EXPECT_EQ(row, expected_row) << y;
  }
  // Ticks on both sides of the value are drawn, in the same columns whatever their style.
  EXPECT_EQ(tick_columns(40, 250, 400), (std::set<int>{15, 25, 35}));
  // The maximum itself gets no tick, so a bar of exactly 100 has none.
  EXPECT_TRUE(tick_columns(40, 0, 100).empty());
}

TEST(StatusDisplayPaint, HugeMaximumDrawsBoundedTicks) {
  // Any maximum that leaves two pixels between ticks gets every tick...
  for (int maximum : {101, 200, 1000, 5000, 15000}) {
    std::set<int> every;
    for (int64_t k = 100; k < maximum; k += 100) every.insert(5 + (int)(300 * k / maximum));
    EXPECT_EQ(tick_columns(300, 0, maximum), every) << maximum;
  }
  // ...while a server's 2^31 - 1 draws at most one per two pixels, all on the bar.
  for (int value : {0, 1000000000, 2147483647}) {
    const std::set<int> columns = tick_columns(300, value, 2147483647);
    // A tick per hundred would mean over 21 million of them. At one per two pixels, columns 0 to
    // 300 hold at most 300 / 2 + 1 = 151.
    EXPECT_LE(columns.size(), 151u);
    EXPECT_GE(*columns.begin(), 5);
    EXPECT_LE(*columns.rbegin(), 5 + 300);
    // Starts far enough to the left for the first tick to pass the spacing check.
    int previous = -10;
    for (int x : columns) {
      EXPECT_GE(x - previous, min_tick_spacing);
      previous = x;
    }
  }
}

TEST(StatusDisplayPaint, ExperienceSegmentsShadeFromDarkToLight) {
  panel p(1920, 21, bars_and_experience);
  p.model.apply_xpp("800 700 600 500 400 300 200 100", all_parts);
  p.paint();
  const status_display_geometry &g = p.geometry;
  const int shades[8] = {48, 80, 112, 144, 176, 192, 192, 192};
  for (int i = 0; i < 8; i++) {
    SCOPED_TRACE(i);
    // A share is in thousandths of the bar: 800 on 333 pixels covers 266. All segments start at
    // the left, so the longest has to lie beneath the shorter ones for each end to stay visible.
    const int last = g.experience_x + g.bar_width * p.model.experience[i] / 1000 - 1;
    EXPECT_EQ(p.at(last, g.second_bar_top + 2), rgb_color(shades[i], 0, shades[i]));
    // The edge is 96 lighter than the fill and stops at 255, which the last five shades reach.
    const int t = std::min(shades[i] + 96, 255);
    EXPECT_EQ(p.at(last, g.second_bar_top), rgb_color(t, 0, t));
  }
  // The empty part of the bar keeps its white middle line.
  EXPECT_EQ(p.at(g.experience_x + g.bar_width - 2, g.second_bar_top + g.bar_height / 2), color_white);
}

TEST(StatusDisplayPaint, EnemyBarAndExtremes) {
  panel p(1000, 42, all_parts);
  const status_display_geometry &g = p.geometry;
  p.model.apply_enemyhp("2147483647 dragon", all_parts);
  // Health is full at the int limit, while mana is far below zero and must draw no fill instead of
  // a negative length.
  p.model.apply_hp("2147483647 2147483647 -2147483648 2147483647 5 2147483647");
  p.model.apply_xpp("2147483647", all_parts);
  p.paint();
  const int right = g.health_x + g.bar_width - 1;
  EXPECT_EQ(p.at(right, g.second_bar_top + 1), enemy_bar_colors.fill);
  EXPECT_EQ(p.at(right, g.main_bar_top + 1), health_bar_colors.fill);
  EXPECT_EQ(p.at(g.mana_x, g.main_bar_top + 1), color_black);
  // No enemy: an empty bar frame.
  p.model.clear_enemy(all_parts);
  p.paint();
  // Clearing sets the percentage to -1, which must also draw as an empty bar.
  EXPECT_EQ(p.at(g.health_x, g.second_bar_top + 1), color_black);
  EXPECT_EQ(p.at(g.health_x - 1, g.second_bar_top + 1), color_white);
}

TEST(StatusDisplayPaint, FlashDrawsTheWholeFrameInOneColour) {
  panel p(200, 21, bars_and_experience);
  for (bool white : {true, false}) {
    status_display_look look;
    // Only the left and bottom sides are asked for, so a coloured pixel on the top row shows that
    // flashing overrides the choice.
    look.border_sides = BORDER_LEFT | BORDER_BOTTOM;
    look.flashing = true;
    look.flash_white = white;
    // Red is painted first so that the black flash can be told from a bitmap that was never drawn
    // on.
    p.bitmap.Clear(color_red);
    p.paint(look);
    const rgb_color c = white ? color_white : color_black;
    EXPECT_EQ(p.at(1, 10), c);  // the left side's inner line is grey when not flashing
    EXPECT_EQ(p.at(100, 0), c);  // the top side joins in
  }
  p.paint();
  EXPECT_EQ(p.at(1, 10), color_grey);
}

TEST(StatusDisplayPaint, Tooltips) {
  panel p(1920, 42, all_parts);
  const status_display_geometry &g = p.geometry;
  struct {
    int x, y;
    const char *tip;
  } cases[] = {
      {g.health_x, g.main_bar_top, "Your current health."},
      {g.health_x + g.bar_width, g.main_bar_top + g.bar_height, "Your current health."},
      {g.mana_x + 3, g.main_bar_top + 2, "Your current mana."},
      {g.movement_x + 3, g.main_bar_top + 2, "Your current movement."},
      {g.health_x + 3, g.second_bar_top + 2, "Your current enemy's health."},
      {g.experience_x + g.bar_width, g.second_bar_top, "Your accumulated experience towards your next level."},
      {g.health_x - 1, g.main_bar_top, ""},
      {g.health_x + 3, g.main_bar_top + g.bar_height + 1, ""},
  };
  // Both far edges are inclusive: x + bar_width and top + bar_height still hit the bar, while one
  // pixel left of it or one further down does not.
  for (const auto &c : cases) EXPECT_STREQ(status_display_tooltip(p.model, g, c.x, c.y), c.tip) << c.x << "," << c.y;
  // The geometry still holds the old places, so the empty answer comes from the model's shown
  // flags.
  p.model.shown = {false, false, false};
  EXPECT_STREQ(status_display_tooltip(p.model, g, g.health_x, g.main_bar_top), "");
}

TEST(StatusDisplayGolden, TwoRowsInAFight) {
  panel p(640, 42, all_parts);
  // Covers a partly filled health and mana bar and a full movement bar in one picture, with the
  // enemy on the upper row.
  p.model.apply_hp("412 500 80 100 210 210");
  p.model.apply_enemyhp("57 a giant cellar rat", all_parts);
  p.model.apply_xpp("640 250", all_parts);
  p.paint();
  golden::expect_matches(p.bitmap, "status_display_fight");
}

TEST(StatusDisplayGolden, OneRowAtEachTextLevel) {
  for (int width : {1100, 900, 700, 600}) {
    panel p(width, 21, bars_and_experience);
    p.model.apply_hp("35 120 0 60 90 90");
    p.model.apply_xpp("1000 300", all_parts);
    p.paint();
    // The text level names the picture, so each width must reach a different level; two widths on
    // one level would be compared with the same file.
    golden::expect_matches(p.bitmap, "status_display_level_" + std::to_string(p.geometry.text_level));
  }
}

}  // namespace
