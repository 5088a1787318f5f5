#include "panels/brel_group_display_paint.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "draw/pixel_probe.h"

namespace {

// The bundled pixel font at 9 points: every glyph 9 by 12 pixels.
const brel_font &test_font() {
  static const brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  return font;
}

std::string describe(const brel_group_member &m) {
  return std::to_string(m.hp) + "/" + std::to_string(m.max_hp) + " " + std::to_string(m.mana) + "/" +
         std::to_string(m.max_mana) + " " + std::to_string(m.movement) + "/" + std::to_string(m.max_movement) +
         " k" + std::to_string(m.kind) + " [" + m.name + "]";
}

std::string describe(const group_display_model &model) {
  std::string out;
  for (const brel_group_member &m : model.members()) out += describe(m) + "\n";
  return out;
}

TEST(GroupRecord, Lines) {
  struct {
    const char *payload;
    const char *members;
  } cases[] = {
      {"100 200 50 50 30 30 Brannoc the Bold\n", "100/200 50/50 30/30 k0 [Brannoc the Bold]\n"},
      {"1 2 3 4 5 6 .Pony.\n", "1/2 3/4 5/6 k1 [Pony]\n"},
      {"1 2 3 4 5 6 -Hound-\r\n", "1/2 3/4 5/6 k2 [Hound]\n"},
      {"+5 -7 0 0 0 0 Neg\r\n", "5/-7 0/0 0/0 k0 [Neg]\n"},
      // The second line's fourth number is bad: the first member stays.
      {"1 1 1 1 1 1 A\n2 2 2 x 2 2 B\n3 3 3 3 3 3 C", "1/1 1/1 1/1 k0 [A]\n"},
      // A short line does not borrow numbers from the next one.
      {"1 2 3\n4 5 6 Ann\n", ""},
      // Nothing after the sixth number: a member without a name.
      {"1 2 3 4 5 6\n7 7 7 7 7 7 Bo", "1/2 3/4 5/6 k0 []\n7/7 7/7 7/7 k0 [Bo]\n"},
      {"", ""},
      {"- 1 2 3 4 5 X", ""},
      {"99999999999 1 1 1 1 1 Big", "2147483647/1 1/1 1/1 k0 [Big]\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.payload);
    group_display_model model;
    EXPECT_EQ(model.update(c.payload), c.members[0] != 0);
    EXPECT_EQ(describe(model), c.members);
  }
}

TEST(GroupRecord, BadValueOffsetAndNameLimit) {
  brel_group_member m;
  int bad = -1;
  EXPECT_FALSE(parse_group_line("2 2 2 x 2 2 B", m, &bad));
  EXPECT_EQ(bad, 3);
  const std::string long_name(7000, 'n');
  ASSERT_TRUE(parse_group_line(("1 1 1 1 1 1 " + long_name).c_str(), m));
  EXPECT_EQ((int)m.name.size(), group_name_limit);
}

TEST(GroupRecord, EveryRecordReplacesTheList) {
  group_display_model model;
  model.update("1 1 1 1 1 1 A\n2 2 2 2 2 2 B\n");
  model.update("3 3 3 3 3 3 C\n");
  EXPECT_EQ(describe(model), "3/3 3/3 3/3 k0 [C]\n");
  EXPECT_FALSE(model.update("junk"));
  EXPECT_TRUE(model.empty());
}

TEST(GroupRecord, MemberCapCountsTheRest) {
  std::string payload;
  for (int i = 0; i < 40; i++) payload += "1 1 1 1 1 1 M" + std::to_string(i) + "\n";
  group_display_model model;
  model.update(payload.c_str());
  ASSERT_EQ((int)model.members().size(), group_member_limit);
  EXPECT_EQ(model.members().back().name, "M15");
  EXPECT_EQ(model.omitted(), 40 - group_member_limit);
  // The note gets a short row of its own.
  EXPECT_EQ(model.required_height(), 16 * 24 + 16 + 1 + 13 + 1);
}

TEST(GroupRecord, RequiredHeightAndRowHeights) {
  group_display_model model;
  model.set_text_height(12);
  EXPECT_EQ(model.short_row_height(), 10);
  EXPECT_EQ(model.full_row_height(), 18);
  model.update("1 1 1 1 1 1 A\n1 1 1 1 1 1 B\n1 1 1 1 1 1 .c\n");
  EXPECT_EQ(model.required_height(), 2 * 18 + 10 + 3 + 1 + 6);
}

TEST(GroupRecord, TooltipRows) {
  group_display_model model;  // rows 24 and 13 high
  model.update("1 1 1 1 1 1 Ann\n1 1 1 1 1 1 -Bo\n");
  EXPECT_EQ(group_display_tooltip(model, 5), "Status for group member 'Ann'.");
  EXPECT_EQ(group_display_tooltip(model, 25), "Status for group member 'Ann'.");
  // Ann's row ends at 25; three separator pixels, then Bo's row.
  EXPECT_EQ(group_display_tooltip(model, 30), "Status for group member 'Bo'.");
  EXPECT_EQ(group_display_tooltip(model, 200), "");
}

TEST(GroupBar, FillIsSixtyFourBitAndClamped) {
  struct {
    int64_t value, maximum;
    int width, fill;
  } cases[] = {
      {100, 200, 50, 25},
      {INT_MAX, INT_MAX, 300, 300},  // 32 bits would overflow value x width
      {INT_MAX - 1, INT_MAX, 300, 299},
      {500, 100, 40, 40},
      {-5, 100, 40, 0},
      {7, 0, 40, 40},  // a maximum below 1 counts as 1
      {INT_MIN, -1, 40, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(group_bar_fill(c.value, c.maximum, c.width), c.fill);
  }
}

struct painted {
  group_display_model model;
  brel_bitmap bitmap;
  painted(const char *payload, int width, group_display_look look) {
    model.set_text_height(12);
    model.update(payload);
    bitmap = brel_bitmap(width, model.required_height());
    render_group_display(bitmap, model, test_font(), look);
  }
  rgb_color at(int x, int y) const { return bitmap.GetPixel(x, y); }
};

group_display_look look(int style, int placement, bool inverted = false) {
  group_display_look l;
  l.style = style;
  l.placement = placement;
  l.inverted = inverted;
  l.frame = rgb_color(10, 200, 10);
  return l;
}

TEST(GroupDisplayPaint, HorizontalRowInTheColumn) {
  // W 128: c = 126, bar width (126 - 3) / 3 - 3 = 38; a full row 18 high:
  // bar height 4, top 1 + 18 - 6 = 13.
  const painted p("100 200 50 50 30 30 Ann\n", 128, look(GROUP_STYLE_HORIZONTAL, GROUP_IN_COLUMN));
  const int top = 13, bw = 38, health_x = 4, mana_x = health_x + bw + 3, move_x = mana_x + bw + 3;
  // Health half full from the left: columns 4 .. 4 + 19 - 1.
  EXPECT_EQ(p.at(health_x, top + 1), group_health_colors.body);
  EXPECT_EQ(p.at(health_x + 18, top + 1), group_health_colors.body);
  EXPECT_NE(p.at(health_x + 19, top + 1), group_health_colors.body);
  EXPECT_EQ(p.at(health_x + 5, top), group_health_colors.top);
  // Mana and movement full.
  EXPECT_EQ(p.at(mana_x + bw - 2, top + 1), group_mana_colors.body);
  EXPECT_EQ(p.at(move_x + bw - 2, top + 1), group_movement_colors.body);
  // The name at (3, the row's top): its first glyph's pixels lie in 3..11 x 1..12.
  const auto name = pixel_probe::changed(p.bitmap, color_black);
  bool name_drawn = false;
  for (const auto &[x, y] : name)
    if (x >= 3 && x < 12 && y >= 1 && y < 12 && p.at(x, y).red > 100 && p.at(x, y).green > 100) name_drawn = true;
  EXPECT_TRUE(name_drawn);
  // The frame in theme colour 1 with black corners.
  EXPECT_EQ(p.at(5, 0), rgb_color(10, 200, 10));
  EXPECT_EQ(p.at(0, 0), color_black);
}

TEST(GroupDisplayPaint, BarDirectionAndInversion) {
  // One bar 20 wide at x 10, 6 high, value a quarter: fill 5.
  struct {
    int placement;
    bool inverted;
    int body_from, body_to;
  } cases[] = {
      {GROUP_IN_COLUMN, false, 10, 14},      // grows from the left
      {GROUP_IN_SCROLLBACK, false, 25, 29},  // grows from the right
      {GROUP_IN_COLUMN, true, 14, 28},       // the missing part; its right edge line at 29
      {GROUP_IN_SCROLLBACK, true, 10, 25},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.placement * 10 + c.inverted);
    brel_bitmap b(40, 12);
    b.Clear(color_black);
    draw_group_bar(b, {10, 3, 20, 6, 25, 100, false}, group_health_colors, c.placement, c.inverted);
    for (int x = 8; x < 32; x++) {
      const bool body = x >= c.body_from && x <= c.body_to;
      EXPECT_EQ(b.GetPixel(x, 5) == group_health_colors.body, body) << x;
    }
  }
}

TEST(GroupDisplayPaint, HugeValuesStayInsideTheBar) {
  brel_bitmap b(60, 12);
  b.Clear(color_black);
  draw_group_bar(b, {10, 3, 20, 6, INT_MAX, 3, false}, group_health_colors, GROUP_IN_COLUMN, false);
  EXPECT_EQ(b.GetPixel(29, 5), group_health_colors.body);
  EXPECT_EQ(b.GetPixel(30, 5), color_black);
}

TEST(GroupDisplayPaint, SeparatorAndShortRows) {
  // A full member, then a listed-after one: separator line at y = 1 + 18 + 1 + 1 = 21.
  const painted p("1 1 1 1 1 1 Ann\n5 10 0 0 10 10 -Bo\n", 100, look(GROUP_STYLE_HORIZONTAL, GROUP_IN_SCROLLBACK));
  const rgb_color frame(10, 200, 10);
  EXPECT_EQ(p.at(50, 21), frame);
  // Bo's row starts at 24, 10 high: health at 25, movement below it, no mana.
  const int bw = (98 - 3) / 3 - 3;
  EXPECT_EQ(p.at(4 + bw - 1, 26), group_health_colors.body);
  EXPECT_EQ(p.at(4 + bw - 1, 30), group_movement_colors.body);
  // No separator line when the listed-after member comes first.
  const painted q("1 1 1 1 1 1 -Bo\n", 100, look(GROUP_STYLE_HORIZONTAL, GROUP_IN_SCROLLBACK));
  for (int y = 1; y < 4; y++) EXPECT_NE(q.at(50, y), frame);
}

TEST(GroupDisplayPaint, OmittedMembersAreNoted) {
  std::string payload;
  for (int i = 0; i < 20; i++) payload += "1 1 1 1 1 1 .m\n";
  const painted p(payload.c_str(), 200, look(GROUP_STYLE_VERTICAL, GROUP_IN_COLUMN));
  const int note_top = 1 + 16 * 11;
  int grey = 0;
  for (int y = note_top; y < p.bitmap.height() - 1; y++)
    for (int x = 2; x < 198; x++)
      if (p.at(x, y).red > 40 && p.at(x, y).red == p.at(x, y).blue) grey++;
  EXPECT_GT(grey, 20);
}

}  // namespace
