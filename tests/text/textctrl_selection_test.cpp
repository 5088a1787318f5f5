// Selecting with the mouse, copying, links and drag scrolling of a
// display-free text control owned by real display scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_env.h"
#include "text/brel_ansi_display_scroll.h"
#include "text/brel_textctrl_mouse.h"
#include "text/brel_textctrl_selection.h"
#include "text/textctrl_fixture.h"

namespace {

using text_test::cell;

// Stands in for the window: each request is stored or counted, so a test can check how often
// something was asked for as well as what. Clearing hotlinking turns clicks on addresses into
// ordinary presses.
struct recording_mouse_host : brel_textctrl_mouse_host {
  bool hotlinking = true;
  std::vector<std::string> opened, clipboard;
  int captures = 0, releases = 0, animation_starts = 0;
  bool url_hotlinking() override { return hotlinking; }
  void open_url(const std::string &url) override { opened.push_back(url); }
  void set_clipboard_text(const std::string &text) override { clipboard.push_back(text); }
  void capture_mouse() override { ++captures; }
  void release_mouse() override { ++releases; }
  void start_animation() override { ++animation_starts; }
};

struct quiet_scroll_host : brel_display_scroll_host {
  void refresh_display() override {}
  void update_scrollbar() override {}
  void lock_state_changed() override {}
};

constexpr int columns = 20, rows = 10;
constexpr int width = columns * cell, height = rows * cell;

// A control 20 characters wide and 10 lines high, bottom-anchored.
struct mouse_fixture {
  // The order of these members matters: scroll and mouse are built with references to the ones
  // above them, so those must be constructed first and destroyed last.
  brel_textctrl_model text;
  animation_state animation;
  recording_mouse_host host;
  quiet_scroll_host scroll_host;
  brel_ansi_display_scroll scroll{text, scroll_host};
  brel_textctrl_mouse mouse{text, animation, host};

  // Metrics and size are set before the text is appended, so it is wrapped at 200 pixels from the
  // start. Scrolling to the end then leaves the display following, the state the tests start from.
  explicit mouse_fixture(const std::string &contents) {
    text_test::set_fixed_metrics(text);
    text.set_client_size(width, height);
    text.append_text(contents.c_str());
    scroll.scroll_to_end();
    mouse.set_owner(&scroll);
  }
  // The middle of the character at (line, offset) as the control shows it now.
  int x_of(int offset) const { return offset * cell + cell / 2; }
  int y_of(int line) const { return height - cell - (text.scroll_position() - line) * cell + cell / 2; }

  void send(brel_mouse_input::kind_t kind, int x, int y, bool left) {
    brel_mouse_input event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.left_down = left;
    mouse.on_mouse(event);
  }
  void press(int line, int offset) { send(brel_mouse_input::left_press, x_of(offset), y_of(line), true); }
  void drag_to(int line, int offset) { send(brel_mouse_input::motion, x_of(offset), y_of(line), true); }
  void drag_to_point(int x, int y) { send(brel_mouse_input::motion, x, y, true); }
  void release(int line, int offset) { send(brel_mouse_input::left_release, x_of(offset), y_of(line), false); }
  void drag(int from_line, int from_offset, int to_line, int to_offset) {
    press(from_line, from_offset);
    drag_to(to_line, to_offset);
    release(to_line, to_offset);
  }
  // Text can reach the clipboard several times during one drag, even before the button is
  // released, so the latest entry is the one that counts. The placeholder tells "never copied"
  // apart from a copied empty string.
  std::string copied() const { return host.clipboard.empty() ? "<nothing>" : host.clipboard.back(); }
  const brel_text_selection &selection() const { return text.selection(); }
};

std::string numbered_lines(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "line " + std::to_string(i) + "\n";
  return out;
}

TEST(TextctrlSelection, DraggingEitherWayCopiesTheSameTextWithCrLfOnlyAfterHardNewlines) {
  struct drag_case {
    const char *contents;
    int from_line, from_offset, to_line, to_offset;
    const char *expected;
  };
  const drag_case cases[] = {
      {"hello world\nsecond line\n", 0, 6, 1, 5, "world\r\nsecond"},
      {"one\ntwo\nthree\n", 0, 1, 2, 2, "ne\r\ntwo\r\nthr"},
      {"hello world\n", 0, 0, 0, 4, "hello"},
      // Past the end of a line: from the line end on.
      {"hello world\nsecond line\n", 0, 15, 1, 2, "\r\nsec"},
      // A paragraph wrapped over two lines is copied as one line.
      {"aaaa bbbb cccc dddd eeee ffff\nnext\n", 0, 0, 2, 1, "aaaa bbbb cccc dddd eeee ffff\r\nne"},
  };
  for (const drag_case &c : cases) {
    for (bool backwards : {false, true}) {
      // Each direction gets a new fixture, so the capture and release counts below belong to a
      // single drag.
      mouse_fixture f(c.contents);
      if (backwards) {
        f.drag(c.to_line, c.to_offset, c.from_line, c.from_offset);
      } else {
        f.drag(c.from_line, c.from_offset, c.to_line, c.to_offset);
      }
      EXPECT_EQ(f.copied(), c.expected) << c.contents << (backwards ? " backwards" : "");
      EXPECT_TRUE(f.selection().has_selection);
      EXPECT_LE(f.selection().start_line, f.selection().end_line);
      EXPECT_EQ(f.host.captures, 1);
      EXPECT_EQ(f.host.releases, 1);
      EXPECT_FALSE(f.mouse.selecting());
    }
  }
}

TEST(TextctrlSelection, TheWrappedParagraphReallyWraps) {
  mouse_fixture f("aaaa bbbb cccc dddd eeee ffff\n");
  ASSERT_EQ(f.text.last_line(), 2);
  EXPECT_FALSE(f.text.layout().hard_newline(0));
  EXPECT_TRUE(f.text.layout().hard_newline(1));
}

TEST(TextctrlSelection, PressAndReleaseWithoutMovingCopiesNothingAndClearsTheOldSelection) {
  mouse_fixture f("hello world\nsecond line\n");
  f.press(0, 3);
  f.release(0, 3);
  EXPECT_FALSE(f.selection().has_selection);
  EXPECT_TRUE(f.host.clipboard.empty());
  EXPECT_TRUE(f.scroll.is_following());

  f.drag(0, 0, 0, 4);
  ASSERT_TRUE(f.selection().has_selection);
  const size_t copies = f.host.clipboard.size();
  // The press alone must remove the old selection, before any release. The release that follows
  // must not copy again, which the saved count shows.
  f.press(1, 2);
  EXPECT_FALSE(f.selection().has_selection);
  f.release(1, 2);
  EXPECT_FALSE(f.selection().has_selection);
  EXPECT_EQ(f.host.clipboard.size(), copies);
}

TEST(TextctrlSelection, DraggingInsideLocksTheOwnerAndLeftOfTheControlMeansTheEndOfTheLineAbove) {
  mouse_fixture f("hello world\nsecond line\n");
  f.press(1, 3);
  EXPECT_TRUE(f.scroll.is_following());
  f.drag_to_point(-5, f.y_of(1));
  EXPECT_FALSE(f.scroll.is_following());
  f.release(0, 0);  // released elsewhere; the drag decided the cursor
  // The release point itself ends the selection.
  EXPECT_EQ(f.copied(), "hello world\r\nseco");
  f.press(1, 3);
  f.drag_to_point(-5, f.y_of(1));
  f.send(brel_mouse_input::left_release, -5, f.y_of(1), false);
  EXPECT_EQ(f.copied(), "\r\nseco");
}

TEST(TextctrlSelection, LosingTheCaptureCopiesAndEndsTheSelection) {
  mouse_fixture f("hello world\nsecond line\n");
  f.press(0, 0);
  f.drag_to(0, 4);
  const size_t copies = f.host.clipboard.size();
  // Called directly, with no release event before it. It must copy once more and end the drag, so
  // that later motion with the button down does nothing until a new press.
  f.mouse.mouse_event_handler();
  EXPECT_EQ(f.host.clipboard.size(), copies + 1);
  EXPECT_EQ(f.copied(), "hello");
  EXPECT_FALSE(f.selection().has_selection);
  EXPECT_FALSE(f.mouse.selecting());
  // Moving on with the button held no longer selects.
  f.drag_to(1, 4);
  EXPECT_FALSE(f.selection().has_selection);
}

TEST(TextctrlSelection, ClickOnAnAddressOpensAndSelectsItAndSwallowsThePress) {
  mouse_fixture f("at www.example.com.\n");
  // The address starts at offset 3 and is 15 characters long, so its inclusive end is 17 and the
  // full stop at 18 lies outside it. Offset 8 is inside. No capture is taken, because no drag
  // begins.
  f.press(0, 8);
  ASSERT_EQ(f.host.opened, std::vector<std::string>{"www.example.com"});
  EXPECT_EQ(f.copied(), "www.example.com");
  EXPECT_TRUE(f.selection().has_selection);
  EXPECT_EQ(f.selection().start_offset, 3);
  EXPECT_EQ(f.selection().end_offset, 17);
  EXPECT_EQ(f.host.captures, 0);
  EXPECT_TRUE(f.mouse.ignore_until_left_up());

  // The rest of the press is not a selection.
  f.drag_to(0, 0);
  EXPECT_EQ(f.selection().start_offset, 3);
  f.release(0, 0);
  EXPECT_FALSE(f.mouse.ignore_until_left_up());
  EXPECT_EQ(f.host.opened.size(), 1u);

  // The sentence's full stop and plain words open nothing.
  f.press(0, 18);
  f.release(0, 18);
  f.press(0, 1);
  f.release(0, 1);
  EXPECT_EQ(f.host.opened.size(), 1u);
}

TEST(TextctrlSelection, WithLinksOffAClickOnAnAddressStartsASelection) {
  mouse_fixture f("at www.example.com\n");
  f.host.hotlinking = false;
  // The same click as on a live link, now an ordinary press with a capture. Offsets 8 to 10 of the
  // line are "xam".
  f.press(0, 8);
  EXPECT_TRUE(f.host.opened.empty());
  EXPECT_TRUE(f.mouse.selecting());
  EXPECT_EQ(f.host.captures, 1);
  f.drag_to(0, 10);
  f.release(0, 10);
  EXPECT_EQ(f.copied(), "xam");
}

TEST(TextctrlSelection, WheelScrollsThreeLinesPerEventAndTheOtherButtonsFollow) {
  mouse_fixture f(numbered_lines(100));
  const int end = f.text.scroll_position();
  brel_mouse_input wheel;
  wheel.kind = brel_mouse_input::wheel;
  // The sign of the rotation gives the direction and its size is ignored: 600 moves three lines,
  // just as 120 would. Two events down then bring the view back to the end, where it follows
  // again.
  wheel.wheel_rotation = 5 * 120;  // five notches at once
  f.mouse.on_mouse(wheel);
  EXPECT_FALSE(f.scroll.is_following());
  EXPECT_EQ(f.text.scroll_position(), end - 3);
  wheel.wheel_rotation = -120;
  f.mouse.on_mouse(wheel);
  f.mouse.on_mouse(wheel);
  EXPECT_EQ(f.text.scroll_position(), end);
  EXPECT_TRUE(f.scroll.is_following());

  wheel.wheel_rotation = 120;
  f.mouse.on_mouse(wheel);
  ASSERT_FALSE(f.scroll.is_following());
  brel_mouse_input right;
  right.kind = brel_mouse_input::other;
  right.right_or_middle_down = true;
  // Scrolled back by the wheel, the display returns to the end and follows again on a right or
  // middle press, without touching the selection.
  f.mouse.on_mouse(right);
  EXPECT_TRUE(f.scroll.is_following());
  EXPECT_EQ(f.text.scroll_position(), end);
  EXPECT_FALSE(f.selection().has_selection);
}

// Runs one 20 ms tick of the control's animation; true when it scrolled.
bool tick(mouse_fixture &f) {
  // The animation is advanced before the step is run. Comparing positions means that a step which
  // leaves the view where it is, such as one between two scrolls, reports false.
  const int before = f.text.scroll_position();
  f.animation.advance(20);
  f.mouse.autoscroll_step();
  return f.text.scroll_position() != before;
}

TEST(TextctrlSelection, DraggingBelowTheControlScrollsOnEveryFourthStepAndExtendsTheSelection) {
  mouse_fixture f(numbered_lines(100));
  f.scroll.lock();
  // Paging up leaves enough lines below the view for the four scrolls that follow, so the end of
  // the text does not cut them short.
  for (int i = 0; i < 8; ++i) f.scroll.page_up();
  const int start = f.text.scroll_position();
  f.press(start - 2, 0);
  f.drag_to_point(10, height + 50);  // rate 50 * 2 * 10 / 100 = 10 lines, cut to half a page
  EXPECT_EQ(f.mouse.autoscroll_rate(), 10);
  EXPECT_EQ(f.host.animation_starts, 1);
  EXPECT_EQ(f.animation.remaining_steps, brel_textctrl_mouse::autoscroll_steps);

  std::vector<int> scrolled_at;
  for (int t = 1; t <= 14; ++t) {
    if (tick(f)) scrolled_at.push_back(t);
  }
  EXPECT_EQ(scrolled_at, (std::vector<int>{2, 6, 10, 14}));
  // The rate of 10 is limited to 5, half of the ten visible rows, and four of the 14 ticks scroll:
  // 4 * 5 = 20 lines. The first scroll comes on the second tick, then one on every fourth.
  EXPECT_EQ(f.text.scroll_position(), start + 4 * 5);
  EXPECT_FALSE(f.scroll.is_following());
  EXPECT_TRUE(f.animation.active());
  // The selection runs from the press down past the view.
  EXPECT_EQ(f.selection().start_line, start - 2);
  EXPECT_GT(f.selection().end_line, f.text.scroll_position());
  // Eight characters are "line ", a two-digit number and the carriage return, so the line the
  // press was on must have two digits. The button is still down here: the drag scrolling itself
  // has filled the clipboard.
  EXPECT_EQ(f.copied().substr(0, 8), "line " + std::to_string(start - 2) + "\r");

  // Back inside: the drag scrolling stops.
  f.drag_to_point(10, height / 2);
  EXPECT_EQ(f.mouse.autoscroll_rate(), 0);
  const int stopped = f.text.scroll_position();
  for (int t = 0; t < 8; ++t) tick(f);
  EXPECT_EQ(f.text.scroll_position(), stopped);
}

TEST(TextctrlSelection, DraggingAboveTheControlScrollsUpAndSelectsFromTheTopLine) {
  mouse_fixture f(numbered_lines(100));
  const int end = f.text.scroll_position();
  f.press(end - 1, 2);
  f.drag_to_point(10, -30);  // rate -30 * 2 * 10 / 100 = -6
  EXPECT_EQ(f.mouse.autoscroll_rate(), -6);
  tick(f);
  EXPECT_TRUE(tick(f));
  EXPECT_EQ(f.text.scroll_position(), end - 5);
  // The top line shown is where the selection now starts.
  EXPECT_EQ(f.selection().start_line, end - 5 - (rows - 1));
  EXPECT_EQ(f.selection().start_offset, 0);
  EXPECT_EQ(f.selection().end_line, end - 1);
}

TEST(TextctrlSelection, HitTestRowsAndOffsets) {
  mouse_fixture f("ab\ncdef\n");
  // Bottom-anchored: the newest (empty) line sits at the bottom.
  struct row {
    int x, y, line, offset;
  };
  // Points outside are pulled to the nearest line, and an x past the text gives the line's length,
  // 4 for "cdef". x = 20 still hits character 1, in keeping with text drawn from x = 1. A negative
  // x gives offset 0 here; moving to the line above is left to the drag code.
  const row bottom_rows[] = {
      {5, height - 5, 2, 0},   {5, height - 15, 1, 0},  {25, height - 15, 1, 2}, {20, height - 15, 1, 1},
      {-7, height - 15, 1, 0}, {500, height - 15, 1, 4}, {5, -1000, 0, 0},       {5, 10 * height, 2, 0},
  };
  for (const row &r : bottom_rows) {
    // Starting from -1 shows that both results are really written, since neither is a valid
    // answer.
    int line = -1, offset = -1;
    translate_xy_to_line_and_offset(f.text, r.x, r.y, &line, &offset);
    EXPECT_EQ(line, r.line) << r.x << "," << r.y;
    EXPECT_EQ(offset, r.offset) << r.x << "," << r.y;
  }
  f.text.set_top_anchored(true);
  f.text.set_scroll_position(1);
  int line = -1, offset = -1;
  translate_xy_to_line_and_offset(f.text, 15, 5, &line, &offset);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(offset, 1);
  translate_xy_to_line_and_offset(f.text, 15, -5, &line, &offset);  // above the top row
  EXPECT_EQ(line, 0);
}

TEST(TextctrlSelection, MissingLinesAndAMissingFontLogAndTouchNothing) {
  skiff_test::debug_level_guard level;
  set_debug_level(2);
  const std::string log = skiff_test::capture_debug_log();
  mouse_fixture f("hello\n");
  brel_text_selection &s = f.text.selection();
  s.has_selection = true;
  s.start_line = 0;
  s.end_line = 7;  // line 1 exists, line 2 does not
  f.mouse.copy_selection_to_clipboard();
  s.start_line = 5;
  f.mouse.copy_selection_to_clipboard();
  EXPECT_TRUE(f.host.clipboard.empty());

  int widths[256] = {};
  f.text.set_metrics(widths, 0);
  int line = -1, offset = -1;
  // With no line height a row cannot be worked out, so line and offset both come back as 0 and not
  // as the -1 they started with.
  translate_xy_to_line_and_offset(f.text, 30, 30, &line, &offset);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(offset, 0);

  const std::string written = skiff_test::read_file(log);
  EXPECT_NE(written.find("Error in copy_selection_to_clipboard(), line 2 NULL.\n"), std::string::npos);
  EXPECT_NE(written.find("Error in copy_selection_to_clipboard(), line 5 NULL.\n"), std::string::npos);
  EXPECT_NE(written.find("Error in brel_textctrl::translate_xy_to_line_and_offset(), font height 0.\n"),
            std::string::npos);
}

}  // namespace
