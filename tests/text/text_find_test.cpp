// Finding text in a stored scrollback: every match of a table of patterns,
// newest first and oldest first, checked against a plain search of the lines
// as they were sent; then a find session over a display (numbering, wrapping
// round, text arriving, a clear) and the highlight's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "text/brel_scrollback_find.h"
#include "text/textctrl_fixture.h"

namespace {

using text_test::cell;

// Where a match stands: the display line and the character offset in it.
struct place {
  int line, offset;
  bool operator==(const place &o) const { return line == o.line && offset == o.offset; }
};
std::ostream &operator<<(std::ostream &out, const place &p) { return out << "(" << p.line << "," << p.offset << ")"; }

place locate(const brel_textctrl_model &model, brel_text_position at) {
  place p{};
  model.layout().locate(at, &p.line, &p.offset);
  return p;
}

// Every match, newest first, by stepping find_before back from the end.
std::vector<place> newest_first(const brel_textctrl_model &model, const brel_text_finder &finder) {
  std::vector<place> out;
  brel_text_match m;
  brel_text_position limit = text_end_position(model.store());
  while (finder.find_before(model.store(), limit, &m)) {
    EXPECT_EQ(m.length, finder.length());
    out.push_back(locate(model, m.start));
    limit = m.start;
  }
  return out;
}

// Every match, oldest first, by stepping find_from on from the start.
std::vector<place> oldest_first(const brel_textctrl_model &model, const brel_text_finder &finder) {
  std::vector<place> out;
  brel_text_match m;
  brel_text_position from{};
  while (finder.find_from(model.store(), from, &m)) {
    out.push_back(locate(model, m.start));
    from = brel_text_position{m.start.chunk, m.start.offset + 1};
  }
  return out;
}

// A control 20 characters wide; each piece is appended on its own, so a
// colour change between pieces splits the stored text there.
struct stored_fixture {
  brel_textctrl_model model;
  explicit stored_fixture(const std::vector<std::string> &pieces, int columns = 20) {
    text_test::set_fixed_metrics(model);
    model.set_client_size(columns * cell, 10 * cell);
    rgb_color colors[] = {color_white, color_red, color_green};
    int i = 0;
    for (const std::string &piece : pieces) {
      model.set_colors(colors[i++ % 3], color_black);
      model.append_text(piece.c_str());
    }
  }
};

struct find_case {
  const char *name;
  std::vector<std::string> pieces;
  std::string pattern;
  std::vector<place> expected;  // newest first
};

TEST(TextFinder, FindsEveryMatchBothWaysAndCountsThem) {
  const std::string run(5998, 'x');  // lines of 19: a word wider than the control is cut
  const std::vector<find_case> cases = {
      {"first, middle and last line",
       {"gold coins\nnothing\nmore gold\n", "a gold ring"},
       "gold",
       {{3, 2}, {2, 5}, {0, 0}}},
      {"case is ignored both ways", {"The Dragon\nthe DRAGON\n"}, "dRaGoN", {{1, 4}, {0, 4}}},
      {"across colour changes", {"the dr", "ag", "on sleeps"}, "dragon", {{0, 4}}},
      {"split by a wrap",
       {"aaaa bbbb cccc dddd silver eeee"},  // wraps after "cccc "
       "cccc dddd",
       {{0, 10}}},
      {"no match", {"nothing here\n"}, "gold", {}},
      {"empty pattern", {"anything\n"}, "", {}},
      {"longer than any line", {"short\nlines\n"}, "short lines and longer words", {}},
      {"overlapping starts all count", {"aaaa"}, "aa", {{0, 2}, {0, 1}, {0, 0}}},
      {"a 5999-character run", {run + "y"}, "xxy", {{315, 11}}},
      {"accented letters as stored", {"caf\xE9\n"}, "CAF\xC9", {{0, 0}}},
      {"punctuation is not folded", {"x@b x`b [b {b\n"}, "@b", {{0, 1}}},
  };
  for (const find_case &c : cases) {
    SCOPED_TRACE(c.name);
    stored_fixture f(c.pieces);
    const brel_text_finder finder(c.pattern);
    EXPECT_EQ(newest_first(f.model, finder), c.expected);
    std::vector<place> reversed(c.expected.rbegin(), c.expected.rend());
    EXPECT_EQ(oldest_first(f.model, finder), reversed);
    EXPECT_EQ(finder.count_from(f.model.store(), brel_text_position{}), c.expected.size());
  }
}

TEST(TextFinder, CountingOnFromTheResumePointCountsOnlyNewMatches) {
  // Text arriving piece by piece, a match split between two arrivals.
  stored_fixture f({"go", "ld and go"});
  const brel_text_finder finder("gold");
  brel_text_position resume;
  EXPECT_EQ(finder.count_from(f.model.store(), brel_text_position{}, &resume), 1u);
  f.model.append_text("ld, gold");
  EXPECT_EQ(finder.count_from(f.model.store(), resume, &resume), 2u);
  EXPECT_EQ(finder.count_from(f.model.store(), resume, &resume), 0u);
  f.model.append_text("en gold\n");  // "golden": its "gold" was whole already
  EXPECT_EQ(finder.count_from(f.model.store(), resume, &resume), 1u);
  EXPECT_EQ(finder.count_from(f.model.store(), brel_text_position{}), 4u);
}

TEST(TextFinder, MatchesFoundByTheWideScanAgreeWithAPlainSearch) {
  // Long chunks exercise the sixteen-at-a-time scan, at every alignment and
  // with the pattern's ends next to capitals and near misses.
  std::string text;
  for (int i = 0; i < 400; ++i) text += (i % 7 == 0) ? "NeEdLe" : (i % 5 == 0 ? "needl" : "x");
  for (int split : {0, 1, 15, 16, 17, 333}) {
    SCOPED_TRACE(split);
    stored_fixture f({text.substr(0, split), text.substr(split)}, 100000);
    const brel_text_finder finder("needle");
    std::vector<place> expected;
    std::string lower = text;
    for (char &ch : lower) ch = (char)tolower((unsigned char)ch);
    for (size_t at = lower.find("needle"); at != std::string::npos; at = lower.find("needle", at + 1))
      expected.insert(expected.begin(), place{0, (int)at});
    EXPECT_EQ(newest_first(f.model, finder), expected);
    EXPECT_EQ(finder.count_from(f.model.store(), brel_text_position{}), expected.size());
  }
}

TEST(TextFinder, AMatchOverTheEndOfAStorageBlockIsFound) {
  // 43 full appends fill most of the store's first 256 KiB block; the 44th
  // does not fit and starts the next one, so the two lie apart in memory.
  brel_textctrl_model model;
  text_test::set_fixed_metrics(model);
  model.set_client_size(1000 * cell, 10 * cell);
  const std::string run(brel_textctrl_model::max_append_length, 'x');
  for (int i = 0; i < 42; ++i) model.append_text(run.c_str());
  model.append_text((run.substr(3) + "NEE").c_str());
  model.append_text(("dle" + run.substr(3)).c_str());
  const brel_textctrl_store &store = model.store();
  ASSERT_NE(store.text(42).data() + store.text(42).size(), store.text(43).data());
  const brel_text_finder finder("needle");
  brel_text_match m;
  ASSERT_TRUE(finder.find_before(store, text_end_position(store), &m));
  EXPECT_EQ(m.start, (brel_text_position{42, (uint32_t)run.size() - 3}));
  ASSERT_TRUE(finder.find_from(store, brel_text_position{}, &m));
  EXPECT_EQ(m.start, (brel_text_position{42, (uint32_t)run.size() - 3}));
  EXPECT_EQ(finder.count_from(store, brel_text_position{}), 1u);
  EXPECT_FALSE(finder.find_before(store, m.start, &m));
}

struct recording_host : brel_display_scroll_host {
  void refresh_display() override {}
  void update_scrollbar() override {}
  void lock_state_changed() override {}
};

// 100 numbered lines in a display 40 characters wide and 10 lines high.
struct find_fixture {
  brel_textctrl_model text;
  recording_host host;
  brel_ansi_display_scroll scroll{text, host};
  brel_scrollback_find find{text, scroll};
  find_fixture() {
    text_test::set_fixed_metrics(text);
    text.set_client_size(40 * cell, 10 * cell);
    for (int i = 0; i < 100; ++i) text.append_text(("line " + std::to_string(i) + (i % 10 == 3 ? " gold\n" : "\n")).c_str());
    scroll.scroll_to_end();
  }
  int shown_line() { return locate(text, find.match().start).line; }
  bool on_screen(int line) {
    const int bottom = text.scroll_position();
    return line <= bottom && line > bottom - text.get_visible_line_count();
  }
};

TEST(ScrollbackFind, StepsThroughMatchesNewestFirstLockedAtEachAndWrapsRound) {
  find_fixture f;
  f.find.set_pattern("GOLD");
  EXPECT_EQ(f.find.status(), "1 of 10");
  EXPECT_EQ(f.shown_line(), 93);
  EXPECT_FALSE(f.scroll.is_following());
  f.find.older();
  EXPECT_EQ(f.find.status(), "2 of 10");
  EXPECT_EQ(f.shown_line(), 83);
  EXPECT_TRUE(f.on_screen(83));
  for (int i = 0; i < 8; ++i) f.find.older();
  EXPECT_EQ(f.find.status(), "10 of 10");
  EXPECT_EQ(f.shown_line(), 3);
  EXPECT_TRUE(f.on_screen(3));
  f.find.older();
  EXPECT_EQ(f.find.status(), "1 of 10");
  f.find.newer();
  EXPECT_EQ(f.find.status(), "10 of 10");
  EXPECT_EQ(f.shown_line(), 3);
  f.find.newer();
  EXPECT_EQ(f.find.status(), "9 of 10");
  EXPECT_EQ(f.shown_line(), 13);
  EXPECT_EQ(f.text.find_highlight().length, 4u);

  f.find.close();
  EXPECT_TRUE(f.scroll.is_following());
  EXPECT_EQ(f.text.scroll_position(), f.text.last_line());
  EXPECT_EQ(f.text.find_highlight().length, 0u);
}

TEST(ScrollbackFind, StatusForNoMatchAndEmptyPattern) {
  find_fixture f;
  f.find.set_pattern("silver");
  EXPECT_EQ(f.find.status(), "not found");
  EXPECT_EQ(f.text.find_highlight().length, 0u);
  f.find.older();
  f.find.newer();
  EXPECT_EQ(f.find.status(), "not found");
  f.find.set_pattern("");
  EXPECT_EQ(f.find.status(), "");
}

TEST(ScrollbackFind, TextArrivingWhileOpenIsCountedAndTheViewStays) {
  find_fixture f;
  f.find.set_pattern("gold");
  f.find.older();
  const int position = f.text.scroll_position();
  f.text.append_text("more go");
  f.text.append_text("ld and gold\n");
  EXPECT_TRUE(f.find.update());
  EXPECT_EQ(f.find.status(), "4 of 12");
  EXPECT_EQ(f.shown_line(), 83);
  EXPECT_EQ(f.text.scroll_position(), position);
  EXPECT_FALSE(f.find.update());

  // "not found" turns into the first match when one arrives.
  f.find.set_pattern("silver");
  f.text.append_text("a silver key\n");
  EXPECT_TRUE(f.find.update());
  EXPECT_EQ(f.find.status(), "1 of 1");
  EXPECT_EQ(f.shown_line(), 101);
}

TEST(ScrollbackFind, AClearedDisplayIsSearchedAgain) {
  find_fixture f;
  f.find.set_pattern("gold");
  f.find.older();
  f.text.clear_text();
  f.text.append_text("gold here\nand gold there\n");
  EXPECT_TRUE(f.find.update());
  EXPECT_EQ(f.find.status(), "1 of 2");
  EXPECT_EQ(f.shown_line(), 1);
}

TEST(ScrollbackFind, HighlightKeepsToItsTextThroughARewrap) {
  find_fixture f;
  f.find.set_pattern("line 42");
  f.text.set_client_size(6 * cell, 10 * cell);  // "line " / "42"
  const brel_textctrl_model::marked_range r = f.text.locate_find_highlight();
  EXPECT_EQ(r.to_line - r.from_line, 1);
  EXPECT_EQ(text_test::line_text(f.text, r.from_line), "line ");
  EXPECT_EQ(r.to_offset, 1);
}

// The found match is drawn on the selection background, and only the match:
// the characters around it keep the control's background.
TEST(ScrollbackFindPaint, TheMatchIsDrawnInTheSelectionColoursAlsoOverAWrap) {
  brel_font font(9, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal);
  brel_textctrl_model text;
  text.set_text_font(&font);
  const int cw = font.char_width('A'), lh = text.line_height();
  text.set_client_size(14 * cw, 4 * lh);
  text.append_text("abc gold xyz\nsilverfish silver\n");  // the second line wraps after "silverfish "
  recording_host host;
  brel_ansi_display_scroll scroll(text, host);
  brel_scrollback_find find(text, scroll);
  const rgb_color marked = color_dark_grey;
  // The background of a character cell: whichever of the two fills more of it.
  auto background_at = [&](int line, int column) {
    brel_bitmap bitmap(text.client_width(), text.client_height());
    text.repaint_internal(bitmap);
    // The bottom line shown is drawn from client height - line height - 1.
    const int top = text.client_height() - lh - 1 - (text.scroll_position() - line) * lh;
    int black = 0, grey = 0;
    for (int y = top; y < top + lh; ++y)
      for (int x = 1 + column * cw; x < 1 + (column + 1) * cw; ++x) {
        black += bitmap.GetPixel(x, y) == color_black;
        grey += bitmap.GetPixel(x, y) == marked;
      }
    return grey > black ? marked : color_black;
  };

  find.set_pattern("GOLD");
  EXPECT_EQ(background_at(0, 3), color_black);
  EXPECT_EQ(background_at(0, 4), marked);
  EXPECT_EQ(background_at(0, 7), marked);
  EXPECT_EQ(background_at(0, 8), color_black);

  find.set_pattern("fish silver");
  ASSERT_EQ(find.status(), "1 of 1");
  EXPECT_EQ(background_at(1, 5), color_black);
  EXPECT_EQ(background_at(1, 6), marked);
  EXPECT_EQ(background_at(1, 10), marked);
  EXPECT_EQ(background_at(2, 0), marked);
  EXPECT_EQ(background_at(2, 5), marked);
  EXPECT_EQ(background_at(2, 6), color_black);
  EXPECT_EQ(background_at(0, 4), color_black);
}

}  // namespace
