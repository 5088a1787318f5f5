/*
 * Checks how a text payload becomes a popup window. One half feeds five-line records to the
 * parser, which fills a popup_definition and returns null, or returns an error message. The other
 * half covers the arithmetic that turns character counts into pixels and pulls stray positions
 * back onto the screen. These are plain function calls, so no window is opened.
 */
#include <gtest/gtest.h>

#include "panels/popup_definition.h"

namespace {

TEST(PopupDefinition, FiveLinesGiveNameTitleSizeCommandAndFlags) {
  popup_definition d;
  ASSERT_EQ(read_popup_definition("board\nNotice Board\n20 10\nread board\nnoscroll nowrap\n", d), nullptr);
  EXPECT_EQ(d.name, "board");
  EXPECT_EQ(d.title, "Notice Board");
  EXPECT_EQ(d.width_chars, 20);
  EXPECT_EQ(d.height_chars, 10);
  EXPECT_EQ(d.command, "read board");
  EXPECT_TRUE(d.no_scroll);
  EXPECT_TRUE(d.no_wrap);
  EXPECT_FALSE(d.menu_only);

  // The same d is reused, so flags left from the first record have to be cleared. The blank fourth
  // line is a valid empty command, and the last line needs no line break.
  ASSERT_EQ(read_popup_definition("who\nWho\n30 5\n\n  MENUONLY", d), nullptr);
  EXPECT_TRUE(d.menu_only);
  EXPECT_FALSE(d.no_scroll);
  EXPECT_EQ(d.command, "");

  // A size that is not a number reads as 0, and the 600-character command is cut to 400.
  ASSERT_EQ(read_popup_definition(("n\nt\nbig\n" + std::string(600, 'c') + "\n").c_str(), d), nullptr);
  EXPECT_EQ(d.width_chars, 0);
  EXPECT_EQ(d.command.size(), 400u);
}

TEST(PopupDefinition, AMissingLineBreakNamesTheMissingPart) {
  struct row {
    const char *payload, *message;
  } rows[] = {
      {"", "Error in brel_popup_manager::create_window(), no name.\n"},
      {"board", "Error in brel_popup_manager::create_window(), no name.\n"},
      {"board\nTitle", "Error in brel_popup_manager::create_window(), no title.\n"},
      {"board\nTitle\n20 10", "Error in brel_popup_manager::create_window(), no size.\n"},
      {"board\nTitle\n20 10\nread board", "Error in brel_popup_manager::create_window(), no command.\n"},
  };
  for (const row &r : rows) {
    popup_definition d;
    // A part counts once its line break has arrived, so "board" alone still has no name.
    const char *message = read_popup_definition(r.payload, d);
    ASSERT_NE(message, nullptr) << r.payload;
    EXPECT_STREQ(message, r.message);
  }
}

TEST(PopupGeometry, SizeFromCharactersNeverExceedsTheScreen) {
  struct row {
    int w_chars, h_chars, cw, lh;
    int width, height;
  } rows[] = {
      {20, 10, 7, 14, 140, 147},
      {0, -5, 7, 14, 7, 21},
      {2000000000, 2000000000, 7, 14, 1600, 1200},
      {-2000000000, 3, 7, 14, 7, 49},
  };
  for (const row &r : rows) {
    int w = 0, h = 0;
    // Counts below 1 are taken as 1, and the height gets 7 extra pixels: 10 * 14 + 7 = 147, and -5
    // gives 14 + 7 = 21. Two billion columns of 7 pixels would overflow an int, yet must end at
    // the screen size.
    popup_client_size(r.w_chars, r.h_chars, r.cw, r.lh, 1600, 1200, w, h);
    EXPECT_EQ(w, r.width) << r.w_chars;
    EXPECT_EQ(h, r.height) << r.h_chars;
  }
  int w = 100000, h = -4;
  clamp_popup_size(1600, 1200, w, h);
  EXPECT_EQ(w, 1600);
  EXPECT_EQ(h, 1);
}

TEST(PopupGeometry, PositionsNearTheEdgeGoBackTo48) {
  struct row {
    int x, y;
    popup_position expected;
  } rows[] = {
      {100, 100, {100, 100, false, false}},
      {-5000, 100, {48, 100, true, false}},
      {-99, 100, {-99, 100, false, false}},   // half of a 200-wide frame may hang off the left
      {-100, 100, {48, 100, true, false}},
      {1500, 100, {48, 100, true, false}},
      {100, -1, {100, 48, false, true}},
      {100, 1180, {100, 48, false, true}},
  };
  for (const row &r : rows) {
    // The axes are judged separately, so a bad x leaves y alone. At the right, 1500 already fails,
    // being 1600 less half the frame.
    const popup_position p = check_popup_position(r.x, r.y, 200, 1600, 1200);
    EXPECT_EQ(p.x, r.expected.x) << r.x << "," << r.y;
    EXPECT_EQ(p.y, r.expected.y) << r.x << "," << r.y;
    EXPECT_EQ(p.x_reset, r.expected.x_reset);
    EXPECT_EQ(p.y_reset, r.expected.y_reset);
  }
}

}  // namespace
