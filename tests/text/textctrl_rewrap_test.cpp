// Rewrapping newest lines first: the lines it ends with, the scroll position
// through it, and what the window sees while older lines wait.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/brel_textctrl_layout.h"
#include "text/brel_textctrl_selection.h"
#include "text/textctrl_fixture.h"

using namespace text_test;

namespace {

// A store and its layout at 10 pixels a character, like the fixture's model.
struct layout_fixture {
  layout_fixture() {
    for (int c = 0; c < 256; ++c) widths[c] = (c >= 32 && c < 127) ? cell : 0;
  }
  void append(const std::string &text) { layout.layout_chunk(store.append(text.data(), (int)text.size(), color_red)); }
  // Every display line: '|' after a newline, '/' after a wrap, '@' before
  // each line's stored position so equal text at other places differs.
  std::string lines() const {
    std::string out;
    for (int i = 0; i <= layout.last_line(); ++i) {
      const brel_text_position at = layout.line_start(i);
      out += "@" + std::to_string(at.chunk) + "." + std::to_string(at.offset) + ":";
      layout.for_each_segment(i, [&](std::string_view text, rgb_color) { out.append(text); });
      if (i < layout.last_line()) out += layout.hard_newline(i) ? '|' : '/';
    }
    return out;
  }
  void finish() {
    int steps = 0;
    while (layout.relayout_older(1)) ++steps;
    ASSERT_FALSE(layout.older_pending());
    older_steps = steps;
  }

  int widths[256];
  brel_textctrl_store store;
  brel_textctrl_layout layout{store, widths};
  int older_steps = 0;
};

// Random text in pieces: newlines anywhere in a piece or at its end, long
// words that must be cut, tabs and spaces.
void fill_random(layout_fixture &f, unsigned seed, int pieces) {
  std::mt19937 random(seed);
  const char alphabet[] = "abc  de\n\tfghij\n";
  for (int piece = 0; piece < pieces; ++piece) {
    std::string text;
    const int length = 1 + (int)(random() % 40);
    for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
    f.append(text);
  }
}

TEST(TextctrlRewrap, NewestFirstEndsWithTheLinesOfAWholeRelayout) {
  for (int width : {1, 35, 100, 157}) {
    for (int newest : {1, 2, 17, 150}) {
      SCOPED_TRACE("width " + std::to_string(width) + ", newest " + std::to_string(newest));
      layout_fixture f;
      f.layout.set_wrap_width(200);
      fill_random(f, (unsigned)(width * 1000 + newest), 600);
      f.layout.set_wrap_width(width);
      f.layout.relayout_all();
      const std::string whole = f.lines();
      const int whole_last = f.layout.last_line();

      f.layout.relayout_newest_first(newest);
      ASSERT_TRUE(f.layout.older_pending());
      // The newest lines are the end of the whole layout, already followed.
      const std::string newest_part = f.lines();
      ASSERT_LT(f.layout.last_line(), whole_last);
      EXPECT_EQ(whole.substr(whole.size() - newest_part.size()), newest_part);
      EXPECT_EQ(whole[whole.size() - newest_part.size() - 1], '|');  // they begin a stored line
      EXPECT_EQ(f.layout.scroll_position(), f.layout.last_line());

      f.finish();
      EXPECT_GT(f.older_steps, 0);
      EXPECT_EQ(f.lines(), whole);
      EXPECT_EQ(f.layout.scroll_position(), whole_last);
    }
  }
}

TEST(TextctrlRewrap, TextArrivingWhileOlderLinesWaitIsKept) {
  layout_fixture f;
  f.layout.set_wrap_width(100);
  fill_random(f, 3, 400);
  f.layout.set_wrap_width(70);
  f.layout.relayout_newest_first(5);
  f.layout.relayout_older(3);
  ASSERT_TRUE(f.layout.older_pending());
  // Text arrives mid-line and as whole lines before the older lines are done.
  f.append("tail of a line\nand");
  f.append(" more words here\n");
  fill_random(f, 4, 50);
  f.finish();
  const std::string spliced = f.lines();
  const int scroll = f.layout.scroll_position();
  f.layout.relayout_all();
  EXPECT_EQ(spliced, f.lines());
  EXPECT_EQ(scroll, f.layout.scroll_position());
}

TEST(TextctrlRewrap, AScrolledBackViewKeepsItsTextWhenOlderLinesArrive) {
  layout_fixture f;
  f.layout.set_wrap_width(100);
  fill_random(f, 5, 500);
  f.layout.set_wrap_width(60);
  f.layout.relayout_newest_first(40);
  // The player scrolls up into the newest lines while older ones wait.
  f.layout.set_scroll_locked(true);
  f.layout.set_scroll_position_raw(10);
  const brel_text_position shown = f.layout.line_start(10);
  f.finish();
  const brel_text_position after = f.layout.line_start(f.layout.scroll_position());
  EXPECT_EQ(after.chunk, shown.chunk);
  EXPECT_EQ(after.offset, shown.offset);
}

TEST(TextctrlRewrap, ShortTextOrClearingLeavesNothingWaiting) {
  layout_fixture f;
  f.layout.set_wrap_width(100);
  f.append("one\ntwo\nthree");
  f.layout.relayout_newest_first(5);  // only three stored lines
  EXPECT_FALSE(f.layout.older_pending());
  EXPECT_EQ(f.lines(), "@0.0:one|@0.4:two|@0.8:three");

  fill_random(f, 6, 300);
  f.layout.relayout_newest_first(3);
  ASSERT_TRUE(f.layout.older_pending());
  f.store.release();
  f.layout.clear();
  EXPECT_FALSE(f.layout.older_pending());
  EXPECT_FALSE(f.layout.relayout_older(100));
  EXPECT_EQ(f.layout.last_line(), 0);
}

// The window's side: a width change with many stored lines lays out only a
// few thousand of them at once, shows the newest, and the rest follow.
TEST(TextctrlRewrap, AWidthChangeLaysOutTheNewestLinesAtOnce) {
  brel_textctrl_model model;
  set_fixed_metrics(model);
  model.set_client_size(1000, 200);  // 20 visible lines
  for (int i = 0; i < 50000; ++i) model.append_text(("line " + std::to_string(i) + " of the scrollback\n").c_str());
  ASSERT_EQ(model.last_line(), 50000);

  ASSERT_TRUE(model.set_client_size(150, 200));  // every stored line now takes two
  EXPECT_TRUE(model.rewrap_pending());
  EXPECT_LE(model.last_line(), 2 * (brel_textctrl_model::newest_rewrap_lines + 1));
  EXPECT_EQ(line_text(model, model.last_line() - 1), "the scrollback");
  EXPECT_EQ(line_text(model, model.last_line() - 2), "line 49999 of ");

  // The player selects two lines while the older ones wait.
  brel_text_selection &selection = model.selection();
  selection.has_selection = true;
  selection.start_line = selection.anchor_line = model.last_line() - 4;
  selection.end_line = selection.cursor_line = model.last_line() - 3;
  selection.start_offset = selection.anchor_offset = 5;
  selection.end_offset = selection.cursor_offset = 3;
  std::string selected;
  ASSERT_TRUE(textctrl_selection_text(model, selection, &selected));
  EXPECT_EQ(selected, "49998 of the ");

  int ticks = 0;
  while (model.continue_rewrap(0)) ++ticks;
  EXPECT_GT(ticks, 0);
  EXPECT_FALSE(model.rewrap_pending());
  EXPECT_EQ(model.last_line(), 100000);
  EXPECT_EQ(line_text(model, 0), "line 0 of the ");
  EXPECT_EQ(model.scroll_position(), model.last_line());
  std::string still_selected;
  ASSERT_TRUE(textctrl_selection_text(model, model.selection(), &still_selected));
  EXPECT_EQ(still_selected, selected);
}

}  // namespace
