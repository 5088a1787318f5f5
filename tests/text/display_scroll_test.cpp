// Scrolling and scroll lock of a display over a real display-free text
// control, and the border that shows the locked state.
#include <gtest/gtest.h>

#include <string>

#include "draw/brel_bitmap.h"
#include "text/brel_ansi_display_border.h"
#include "text/brel_ansi_display_scroll.h"
#include "text/textctrl_fixture.h"

namespace {

// Counts the callbacks from the scroll code; lock_changes goes up on a lock request even when the
// state stays the same.
struct recording_host : brel_display_scroll_host {
  int refreshes = 0, scrollbar_updates = 0, lock_changes = 0;
  void refresh_display() override { ++refreshes; }
  void update_scrollbar() override { ++scrollbar_updates; }
  void lock_state_changed() override { ++lock_changes; }
};

// A text control cell-sized characters wide and visible lines high, holding
// lines numbered lines.
struct scroll_fixture {
  brel_textctrl_model text;
  recording_host host;
  brel_ansi_display_scroll scroll{text, host};

  // The view starts at the bottom. Each line ends with a newline, so 100 lines leave an empty last
  // line with index 100.
  scroll_fixture(int lines, int visible) {
    text_test::set_fixed_metrics(text);
    text.set_client_size(40 * text_test::cell, visible * text_test::cell);
    add_lines(lines);
    scroll.scroll_to_end();
  }
  void add_lines(int count) {
    for (int i = 0; i < count; ++i) text.append_text(("line " + std::to_string(i) + "\n").c_str());
  }
  int position() const { return text.scroll_position(); }
};

TEST(DisplayScroll, LockedPageUpMovesHalfAPageAndPageDownAtTheEndUnlocks) {
  scroll_fixture f(100, 20);
  const int end = f.text.last_line();
  ASSERT_EQ(f.position(), end);

  f.scroll.lock();
  EXPECT_FALSE(f.scroll.is_following());
  EXPECT_TRUE(f.text.scroll_locked());
  EXPECT_EQ(f.host.lock_changes, 1);

  // Half of 20 visible lines is 10, so the view goes from 100 to 90. After five new lines the end
  // is 105: one page down reaches 100 and stays locked, the next is stopped at 105 and unlocks.
  f.scroll.page_up();
  EXPECT_EQ(f.position(), end - 10);
  EXPECT_FALSE(f.scroll.is_following());

  // New text piles up below without moving the view.
  f.add_lines(5);
  EXPECT_EQ(f.position(), end - 10);

  f.scroll.page_down();
  EXPECT_EQ(f.position(), end);
  EXPECT_FALSE(f.scroll.is_following());
  f.scroll.page_down();
  EXPECT_EQ(f.position(), end + 5);
  EXPECT_TRUE(f.scroll.is_following());
  EXPECT_FALSE(f.text.scroll_locked());
  EXPECT_EQ(f.host.lock_changes, 2);

  // Following again: appended lines move the view along.
  f.add_lines(1);
  EXPECT_EQ(f.position(), end + 6);
}

TEST(DisplayScroll, LineStepsAreCutToHalfAPageAndAtLeastOne) {
  struct row {
    int visible, asked, moved;
  };
  // The step is the number asked for, at most half the visible lines and never below one: 4
  // visible lines cut 3 to 2, a single visible line gives 1 / 2 = 0, raised to 1, and a request
  // for 0 also moves one.
  const row rows[] = {{20, 3, 3}, {4, 3, 2}, {20, 50, 10}, {1, 3, 1}, {20, 0, 1}};
  for (const row &r : rows) {
    scroll_fixture f(100, r.visible);
    f.scroll.lock();
    const int end = f.position();
    f.scroll.scroll_up(r.asked);
    EXPECT_EQ(end - f.position(), r.moved) << r.visible << " visible, " << r.asked << " asked";
    f.scroll.scroll_down(r.asked);
    EXPECT_EQ(f.position(), end) << r.visible << " visible, " << r.asked << " asked";
  }
}

TEST(DisplayScroll, ScrollingUpStopsAtTheOldestFullPage) {
  scroll_fixture f(30, 20);
  f.scroll.lock();
  for (int i = 0; i < 10; ++i) f.scroll.page_up();
  // The bottom line shown is the last line of the first screenful.
  EXPECT_EQ(f.position(), 19);
  // In this mode top_line() returns the scroll position, which is the bottom line shown.
  EXPECT_EQ(f.scroll.top_line(), 19);
}

TEST(DisplayScroll, ADisplayThatNeverLocksScrollsButKeepsFollowing) {
  scroll_fixture f(100, 20);
  f.scroll.set_no_lock(true);
  const int end = f.position();
  f.scroll.lock();
  f.scroll.page_up();
  EXPECT_TRUE(f.scroll.is_following());
  EXPECT_FALSE(f.text.scroll_locked());
  EXPECT_EQ(f.position(), end - 10);
  // Far above the bottom position of 80, where a display that may lock would do so.
  f.scroll.on_scrollbar(10);
  EXPECT_TRUE(f.scroll.is_following());
  EXPECT_EQ(f.host.lock_changes, 1);  // the lock request itself, which changed nothing
}

TEST(DisplayScroll, ScrollBarThumbLocksAnywhereButAtTheBottom) {
  scroll_fixture f(100, 20);
  const int end = f.position();
  const brel_scrollbar_settings bar = f.scroll.scrollbar_settings();
  EXPECT_EQ(bar.position, end - 20);
  EXPECT_EQ(bar.range, end);
  EXPECT_EQ(bar.thumb, 20);

  f.scroll.on_scrollbar(30);
  EXPECT_FALSE(f.scroll.is_following());
  EXPECT_EQ(f.position(), 50);
  EXPECT_EQ(f.host.lock_changes, 1);

  f.scroll.on_scrollbar(bar.position);
  EXPECT_TRUE(f.scroll.is_following());
  EXPECT_EQ(f.position(), end);
}

TEST(DisplayScroll, WhenAllTextFitsEveryScrollBarEventFollows) {
  scroll_fixture f(5, 20);
  // Position 0 is the bottom as well as the top when six rows fit in 20, so no lock is taken.
  f.scroll.on_scrollbar(0);
  EXPECT_TRUE(f.scroll.is_following());
  EXPECT_EQ(f.host.lock_changes, 0);
}

TEST(DisplayScroll, WheelActsOncePerEventAndOnlyOnWholeNotches) {
  scroll_fixture f(100, 20);
  const int end = f.position();
  f.scroll.on_wheel(60, 120);  // half a notch away from the user: nothing yet
  EXPECT_TRUE(f.scroll.is_following());
  EXPECT_EQ(f.position(), end);
  // The two halves add up to 120, one notch, which moves three lines up and locks.
  f.scroll.on_wheel(60, 120);
  EXPECT_FALSE(f.scroll.is_following());
  EXPECT_EQ(f.position(), end - 3);

  f.scroll.on_wheel(-360, 120);  // three notches back in one event: still 3 lines
  EXPECT_EQ(f.position(), end);
  EXPECT_TRUE(f.scroll.is_following());

  f.scroll.on_wheel(0, 120);
  EXPECT_EQ(f.position(), end);
  f.scroll.on_wheel(1, 0);  // a zero delta counts as 1
  EXPECT_EQ(f.position(), end - 3);
}

TEST(DisplayScroll, TopAnchoredTextEndsWithTheLastLineAtTheBottom) {
  scroll_fixture f(100, 20);
  f.text.set_top_anchored(true);
  f.scroll.scroll_to_end();
  const int last = f.text.last_line();
  // Here the position is the top row: 101 rows less 20 visible give 81. Scrolling up can therefore
  // reach 0, not just 19 as with the text anchored at the bottom.
  EXPECT_EQ(f.position(), last + 1 - 20);
  f.scroll.lock();
  f.scroll.page_up();
  EXPECT_EQ(f.position(), last + 1 - 30);
  for (int i = 0; i < 20; ++i) f.scroll.page_up();
  EXPECT_EQ(f.position(), 0);
  f.scroll.set_display_top_line(40);
  EXPECT_EQ(f.position(), 40);
  EXPECT_EQ(f.scroll.top_line(), 40);
}

// The border of a display 40 x 30 pixels: the outer and inner frame colours.
struct border_probe {
  rgb_color outer, inner;
};

border_probe paint_border(bool border, bool following, animation_state &flash) {
  brel_bitmap bitmap(40, 30);
  // Fills the bitmap with a colour that no expected frame uses, so a pixel left unpainted or
  // painted too far in shows up.
  bitmap.Clear(color_blue);
  paint_display_border(bitmap, 40, 30, border, following, flash);
  // Every side of each frame has the same colour.
  EXPECT_EQ(bitmap.GetPixel(0, 15), bitmap.GetPixel(39, 15));
  EXPECT_EQ(bitmap.GetPixel(20, 0), bitmap.GetPixel(20, 29));
  EXPECT_EQ(bitmap.GetPixel(1, 15), bitmap.GetPixel(38, 15));
  EXPECT_EQ(bitmap.GetPixel(20, 1), bitmap.GetPixel(20, 28));
  EXPECT_EQ(bitmap.GetPixel(2, 2), color_blue);  // the inside is left to the text control
  return border_probe{bitmap.GetPixel(0, 15), bitmap.GetPixel(1, 15)};
}

TEST(DisplayBorder, WhiteAndGreyWhileFollowingRedWhileLockedBlinkingWhileFlashed) {
  animation_state idle;
  border_probe p = paint_border(true, true, idle);
  EXPECT_EQ(p.outer, color_white);
  EXPECT_EQ(p.inner, color_grey);

  p = paint_border(true, false, idle);
  EXPECT_EQ(p.outer, color_red);
  EXPECT_EQ(p.inner, rgb_color(192, 0, 0));

  animation_state flash;
  flash.restart(16, 200);
  for (int remaining = 16; remaining > 0; --remaining) {
    p = paint_border(true, false, flash);
    // The count starts at 16, so the blink opens black and ends white at 1.
    const rgb_color expected = remaining % 2 == 1 ? color_white : color_black;
    EXPECT_EQ(p.outer, expected) << remaining;
    EXPECT_EQ(p.inner, expected) << remaining;
    // Ten advances of 20 use up the 200 given for one blink step; after the sixteenth step the
    // flash is over and the locked red returns.
    for (int tick = 0; tick < 10; ++tick) flash.advance(20);
  }
  p = paint_border(true, false, flash);
  EXPECT_EQ(p.outer, color_red);
}

}  // namespace
