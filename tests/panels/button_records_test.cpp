/*
 * Feeds tags and payloads to the two record readers and compares the action, number and texts they
 * return, then checks the rectangles of the three button panels as plain arithmetic. The tag
 * supplies the button number and the payload its text. Nothing here opens a window.
 */
#include <gtest/gtest.h>

#include "panels/button_layout.h"
#include "panels/button_records.h"

namespace {

using A = button_record_action;

TEST(HintRecord, LabelLineFeedCommandSetsAndAnythingLessClears) {
  // Only the first line feed splits label from command, so a command may span several lines. A
  // missing or empty command clears the button, but an empty label does not. Numbers outside 1 to
  // 12 are bogus, and a huge one is held at 2147483647 instead of wrapping.
  struct row {
    const char *tag, *payload;
    A action;
    int number;
    const char *label, *command;
  } rows[] = {
      {"b3", "Look\nlook", A::set, 3, "Look", "look"},
      {"b12", "Kill\nkill rat\nkill rat", A::set, 12, "Kill", "kill rat\nkill rat"},
      {"b1", "Look", A::clear, 1, "", ""},
      {"b1", "Look\n", A::clear, 1, "", ""},
      {"b1", "", A::clear, 1, "", ""},
      {"b3t", "Look\nlook", A::ignore, 3, "", ""},
      {"b13", "Look\nlook", A::bogus, 13, "", ""},
      {"b0", "Look\nlook", A::bogus, 0, "", ""},
      {"b99999999999", "x\ny", A::bogus, 2147483647, "", ""},
      {"b2", "\nlook", A::set, 2, "", "look"},
  };
  for (const row &r : rows) {
    const button_record rec = read_hint_record(r.tag, r.payload);
    EXPECT_EQ(rec.action, r.action) << r.tag << " " << r.payload;
    EXPECT_EQ(rec.number, r.number) << r.tag;
    EXPECT_EQ(rec.label, r.label) << r.tag;
    EXPECT_EQ(rec.command, r.command) << r.tag;
  }
}

TEST(FkeyRecord, NumbersOneToEightSetOrResetNineToTwelveAreDroppedSilently) {
  // Leading line feeds are skipped and the next line alone becomes the label, so
  // "\n\nflee\nignored" gives "flee".
  struct row {
    const char *tag, *payload;
    A action;
    int number;
    const char *label;
  } rows[] = {
      {"bf3", "cast heal", A::set, 3, "cast heal"},
      {"bf8", "\n\nflee\nignored", A::set, 8, "flee"},
      {"bf1", "\n\n", A::clear, 1, ""},
      {"bf1", "", A::clear, 1, ""},
      {"bf9", "x", A::ignore, 9, ""},
      {"bf12", "x", A::ignore, 12, ""},
      {"bf13", "x", A::bogus, 13, ""},
      {"bf0", "x", A::bogus, 0, ""},
  };
  for (const row &r : rows) {
    const button_record rec = read_fkey_record(r.tag, r.payload);
    EXPECT_EQ(rec.action, r.action) << r.tag;
    EXPECT_EQ(rec.number, r.number) << r.tag;
    EXPECT_EQ(rec.label, r.label) << r.tag;
  }
}

TEST(ButtonRecords, LabelsAndCommandsAreCutAt400) {
  // The label alone is longer than the limit, so the command survives only if the two are split
  // first and cut separately.
  const std::string label(500, 'L'), command(900, 'c');
  const button_record rec = read_hint_record("b4", (label + "\n" + command).c_str());
  EXPECT_EQ(rec.label, std::string(400, 'L'));
  EXPECT_EQ(rec.command, std::string(400, 'c'));
  EXPECT_EQ(read_fkey_record("bf2", label.c_str()).label.size(), 400u);
}

TEST(HintLayout, SetButtonsStackInGroupsWithExtraSpaceBeforeEachGroup) {
  bool set[hint_button_count] = {};
  set[0] = set[1] = set[4] = true;
  button_rect rects[hint_button_count];
  hint_button_rects(set, 900, 200, rects);
  // A group starts with 16 extra pixels and each set button takes 33: 200 + 16 = 216, then 249,
  // then 249 + 33 + 16 = 298. Unset buttons take no room and get an empty rectangle.
  EXPECT_EQ(rects[0], (button_rect{900, 216, 97, 26}));
  EXPECT_EQ(rects[1], (button_rect{900, 249, 97, 26}));
  EXPECT_EQ(rects[4], (button_rect{900, 298, 97, 26}));
  EXPECT_EQ(rects[2], button_rect{});
}

TEST(DirectionLayout, UpDownOnTopThenTheCompassBlock) {
  EXPECT_EQ(direction_button_rect(10, 100, 10), (button_rect{100, 10, 48, 31}));   // Down
  EXPECT_EQ(direction_button_rect(9, 100, 10), (button_rect{149, 10, 48, 31}));    // Up
  // Indexes 0 to 8 fill three rows of three with a step of 33, starting 33 below the top; index 4
  // is at 100 + 33 and 43 + 33.
  EXPECT_EQ(direction_button_rect(0, 100, 10), (button_rect{100, 43, 31, 31}));    // NW
  EXPECT_EQ(direction_button_rect(4, 100, 10), (button_rect{133, 76, 31, 31}));    // Out
  EXPECT_EQ(direction_button_rect(8, 100, 10), (button_rect{166, 109, 31, 31}));   // SE
  EXPECT_STREQ(direction_buttons_table[1].command, "north");
  EXPECT_EQ(direction_buttons_table[direction_out_index].exits_bit, 0);
}

TEST(FkeyLayout, EightSquaresAlongTheRow) {
  // The side is the row height less 5 and the step is 3 more, so 46 gives 41 and 44, and the panel
  // is 8 * 44 + 6 = 358 wide. A height of 2 would give a negative side, which is held at 1.
  EXPECT_EQ(fkey_button_rect(0, 10, 500, 46), (button_rect{13, 503, 41, 41}));
  EXPECT_EQ(fkey_button_rect(7, 10, 500, 46), (button_rect{13 + 7 * 44, 503, 41, 41}));
  EXPECT_EQ(fkey_panel_width_for_height(46), 358);
  EXPECT_EQ(fkey_button_rect(0, 0, 0, 2).width, 1);
}

}  // namespace
