// Wrapping, rewrapping and the scroll arithmetic of the text control.
#include <gtest/gtest.h>

#include <random>

#include "support/debug_log.h"
#include "support/test_env.h"
#include "text/textctrl_fixture.h"

using namespace text_test;

namespace {

class TextctrlWrap : public ::testing::Test {
 protected:
  void SetUp() override {
    set_fixed_metrics(model);
    model.set_client_size(100, 100);  // ten characters reach the edge
  }
  brel_textctrl_model model;
};

TEST_F(TextctrlWrap, BreaksAsTheCharacterReachingTheEdgeAllows) {
  struct Case {
    const char *text;
    const char *lines;
  } cases[] = {
      {"123456789", "123456789"},                   // 90 pixels: fits
      {"1234567890", "123456789/0"},                // the tenth character reaches 100
      {"aaaa bbbb cccc", "aaaa /bbbb cccc"},        // the space reaching the edge is no break point
      {"aaa bb cc dddd", "aaa bb /cc dddd"},        // after the last space before the edge
      {"abcdefghijklmnop", "abcdefghi/jklmnop"},    // a word wider than the control is cut
      {"xxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxx/xxxxxxxxx/xxxxxxx"},
      {"a b c d e f g h i j k", "a b c d /e f g h /i j k"},
      {"hello\nworld wide web!", "hello|world /wide web!"},
      {"\n", "|"},
  };
  for (const Case &c : cases) {
    model.clear_text();
    model.append_text("");  // so that a leading newline is kept
    model.append_text(c.text);
    EXPECT_EQ(all_lines(model), c.lines) << c.text;
  }
}

TEST_F(TextctrlWrap, PiecesOfDifferentColoursWrapAsOneLine) {
  model.set_colors(color_red, color_black);
  model.append_text("aaaa ");
  model.set_colors(color_green, color_black);
  model.append_text("bbbbbbbb");
  EXPECT_EQ(all_lines(model), "aaaa /bbbbbbbb");
  std::vector<rgb_color> colours;
  model.layout().for_each_segment(1, [&](std::string_view, rgb_color c) { colours.push_back(c); });
  EXPECT_EQ(colours, std::vector<rgb_color>{color_green});

  // A break inside a chunk splits it: both halves keep the colour.
  model.clear_text();
  model.set_colors(color_red, color_black);
  model.append_text("ab");
  model.set_colors(color_blue, color_black);
  model.append_text("cdefghijklm");
  EXPECT_EQ(all_lines(model), "abcdefghi/jklm");
  std::vector<std::pair<std::string, rgb_color>> seen;
  for (int line = 0; line <= 1; ++line)
    model.layout().for_each_segment(line, [&](std::string_view t, rgb_color c) { seen.emplace_back(t, c); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("ab"), color_red));
  EXPECT_EQ(seen[1], std::make_pair(std::string("cdefghi"), color_blue));
  EXPECT_EQ(seen[2], std::make_pair(std::string("jklm"), color_blue));
}

TEST_F(TextctrlWrap, HardNewlineMarksOnlyLinesEndedByNewline) {
  model.append_text("one two three four\nx");
  ASSERT_EQ(all_lines(model), "one two /three /four|x");
  EXPECT_FALSE(model.layout().hard_newline(0));
  EXPECT_FALSE(model.layout().hard_newline(1));
  EXPECT_TRUE(model.layout().hard_newline(2));
}

TEST_F(TextctrlWrap, NarrowControlOrWrapOffKeepsLinesWhole) {
  model.set_client_size(5, 100);  // narrower than one character
  model.append_text("abc def ghi jkl mno");
  EXPECT_EQ(all_lines(model), "abc def ghi jkl mno");
  model.set_client_size(100, 100);
  EXPECT_EQ(all_lines(model), "abc def /ghi jkl /mno");
  model.set_wrap(false);
  model.rewrap_all();
  EXPECT_EQ(all_lines(model), "abc def ghi jkl mno");
}

TEST_F(TextctrlWrap, OnlyAWidthChangeRewraps) {
  model.append_text("aaaa bbbb cccc dddd");
  ASSERT_EQ(all_lines(model), "aaaa /bbbb /cccc dddd");
  model.set_scroll_position(1);
  EXPECT_FALSE(model.set_client_size(100, 300));
  EXPECT_EQ(model.scroll_position(), 1);  // a rewrap would have moved it to the last line
  EXPECT_TRUE(model.set_client_size(200, 300));
  EXPECT_EQ(all_lines(model), "aaaa bbbb cccc dddd");
  EXPECT_TRUE(model.set_client_size(60, 300));
  EXPECT_EQ(all_lines(model), "aaaa /bbbb /cccc /dddd");
}

// Appending piece by piece must give the same lines as laying the whole
// stored text out again at the same width.
TEST_F(TextctrlWrap, IncrementalLayoutEqualsRewrap) {
  std::mt19937 random(7);
  const char alphabet[] = "abc  de\n\tfg";
  for (int width : {1, 9, 35, 100, 157}) {
    model.clear_text();
    model.set_client_size(width, 100);
    for (int piece = 0; piece < 200; ++piece) {
      std::string text;
      const int length = (int)(random() % 30);
      for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
      model.append_text(text.c_str());
    }
    const std::string incremental = all_lines(model);
    const int scroll = model.scroll_position();
    model.rewrap_all();
    EXPECT_EQ(all_lines(model), incremental) << "width " << width;
    EXPECT_EQ(model.scroll_position(), scroll);
  }
}

// The wrapping rule written out plainly over the whole stored text: lines
// written with '|' after a newline and '/' after a wrap.
std::string wrapped_by_rule(const std::string &text, const int *widths, int limit) {
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t newline = text.find('\n', from);
    std::string line = text.substr(from, newline == std::string::npos ? std::string::npos : newline - from);
    for (;;) {
      int total = 0;
      size_t reach = line.size();
      for (size_t i = 0; i < line.size(); ++i) {
        total += widths[(unsigned char)line[i]];
        if (total >= limit) {
          reach = i;
          break;
        }
      }
      if (reach == line.size() || reach == 0) break;  // fits, or one character alone is too wide
      const size_t space = line.find_last_of(" \t", reach - 1);
      const size_t cut = space == std::string::npos ? reach : space + 1;
      out += line.substr(0, cut) + "/";
      line.erase(0, cut);
    }
    out += line;
    if (newline == std::string::npos) return out;
    out += '|';
    from = newline + 1;
  }
}

// Uneven character widths (zero among them) and pieces of every size: the
// lines must break where the rule says.
TEST_F(TextctrlWrap, LinesBreakWhereTheRuleSays) {
  std::mt19937 random(11);
  int widths[256];
  for (int c = 0; c < 256; ++c) widths[c] = (c * 7) % 13;
  widths[' '] = 5;
  model.set_metrics(widths, cell);
  const char alphabet[] = "abcdefgh   ij\n\t\x01";
  for (int width : {1, 4, 13, 40, 100, 157}) {
    model.clear_text();
    model.set_client_size(width, 100);
    for (int piece = 0; piece < 300; ++piece) {
      std::string text;
      const int length = (int)(random() % (piece % 10 == 0 ? 120 : 12));
      for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
      model.append_text(text.c_str());
    }
    std::string stored;
    for (size_t i = 0; i < model.store().chunk_count(); ++i) stored.append(model.store().text(i));
    EXPECT_EQ(all_lines(model), wrapped_by_rule(stored, widths, width)) << "width " << width;
  }
}

TEST_F(TextctrlWrap, ScrollPositionFollowsUnlessLockedOrTopAnchored) {
  model.append_text("1\n2\n3");
  EXPECT_EQ(model.scroll_position(), 2);
  model.set_scroll_locked(true);
  model.append_text("\n4\n5 6 7 8 9 10 11");
  EXPECT_EQ(model.last_line(), 5);
  EXPECT_EQ(model.scroll_position(), 2);
  model.set_scroll_locked(false);
  model.set_top_anchored(true);
  model.append_text("\n6");
  EXPECT_EQ(model.scroll_position(), 2);
}

TEST_F(TextctrlWrap, ScrollSettersClampAndReportTheRange) {
  for (int i = 0; i < 30; ++i) model.append_text("line\n");
  ASSERT_EQ(model.last_line(), 30);
  ASSERT_EQ(model.get_visible_line_count(), 10);

  // Bottom-anchored: the position names the bottom line, up to last + visible.
  model.set_scroll_position(-5);
  EXPECT_EQ(model.scroll_position(), 0);
  model.set_scroll_position(1000);
  EXPECT_EQ(model.scroll_position(), 40);
  EXPECT_EQ(model.set_top_line(5), 15);
  EXPECT_EQ(model.scroll_position(), 15);
  int first, range_end, visible;
  model.get_scroll_range(&first, &range_end, &visible);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(range_end, 30);
  EXPECT_EQ(visible, 10);

  // Top-anchored: the position names the top line, up to last.
  model.set_top_anchored(true);
  EXPECT_EQ(model.set_top_line(5), 5);
  EXPECT_EQ(model.scroll_position(), 5);
  model.set_scroll_position(1000);
  EXPECT_EQ(model.scroll_position(), 30);
  model.get_scroll_range(&first, &range_end, &visible);
  EXPECT_EQ(first, 30);
  EXPECT_EQ(range_end, 41);
}

TEST_F(TextctrlWrap, ZeroLineHeightGivesTwentyVisibleLinesAndIsLogged) {
  const std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  int widths[256] = {};
  model.set_metrics(widths, 0);
  EXPECT_EQ(model.get_visible_line_count(), 20);
  set_debug_level(1);
  EXPECT_NE(skiff_test::read_file(log).find(
                "Error in brel_textctrl::get_visible_line_count(), font height 0.\n"),
            std::string::npos);
}

}  // namespace
