// Appending: leading newlines, tab expansion, the high-character table, the
// length cut and clearing.
#include <gtest/gtest.h>

#include "support/test_env.h"
#include "text/textctrl_fixture.h"

using namespace text_test;

namespace {

// Gives each test a fresh model with fixed character metrics. The control is wide enough that the
// short texts do not wrap, so a "|" in all_lines() marks a newline that was in the text.
class TextctrlAppend : public ::testing::Test {
 protected:
  void SetUp() override {
    set_fixed_metrics(model);
    model.set_client_size(2000, 200);
  }
  brel_textctrl_model model;
};

TEST_F(TextctrlAppend, LeadingNewlinesDroppedOnlyInTheFirstAppend) {
  model.append_text("\n\nword");
  EXPECT_EQ(all_lines(model), "word");
  model.append_text("\n\nnext");
  EXPECT_EQ(all_lines(model), "word||next");
  EXPECT_EQ(model.last_line(), 2);
}

// The first append uses up the skip whatever it holds; otherwise the newline before "b" would be
// lost.
TEST_F(TextctrlAppend, FirstAppendClearsTheSkipEvenWithoutNewlines) {
  model.append_text("a");
  model.append_text("\nb");
  EXPECT_EQ(all_lines(model), "a|b");
}

TEST_F(TextctrlAppend, ClearDropsEverythingAndSkipsLeadingNewlinesAgain) {
  model.append_text("one\ntwo\nthree");
  model.clear_text();
  EXPECT_EQ(model.last_line(), 0);
  EXPECT_EQ(model.scroll_position(), 0);
  EXPECT_EQ(model.store().chunk_count(), 0u);
  model.append_text("\nword");
  EXPECT_EQ(all_lines(model), "word");
}

TEST_F(TextctrlAppend, TabsExpandToTheNextMultipleOfEightColumns) {
  struct Case {
    const char *first;
    const char *second;
    const char *expected;
  } cases[] = {
      {"ab\tc", nullptr, "ab      c"},
      {"12345678\tX", nullptr, "12345678        X"},
      {"\tX", nullptr, "        X"},
      {"abc", "\td", "abc     d"},          // the column carries over between appends
      {"abcdef\n", "\tz", "abcdef|        z"},  // a newline sets it back to 0
      {"ab\rcd\te", nullptr, "ab\rcd      e"},     // so does a carriage return
  };
  for (const Case &c : cases) {
    // Sets the column back to 0, which the tab stops depend on. From there "ab" leaves the tab six
    // spaces to fill, while "12345678" already stands on a stop and gets a full eight.
    model.clear_text();
    model.append_text(c.first);
    if (c.second) model.append_text(c.second);
    EXPECT_EQ(all_lines(model), c.expected) << c.first;
  }
}

TEST_F(TextctrlAppend, HighCharactersAreReplacedFromTheTable) {
  struct Case {
    unsigned char byte;
    char shown;
  } cases[] = {{0xE9, 'e'}, {0x93, '"'}, {0x80, 'E'}, {0x81, ' '}, {0x99, ' '}, {0xA6, '|'},
               {0xBF, '?'}, {0xC7, 'C'}, {0xD7, 'x'}, {0xDF, 'S'}, {0xF7, '/'}, {0xFF, 'y'}};
  for (const Case &c : cases) {
    model.clear_text();
    // Put together byte by byte and closed with a 0, because append_text() takes a C string.
    const char text[] = {'<', (char)c.byte, '\t', '>', 0};
    model.append_text(text);
    // The replacement counts as one column, so the tab still reaches column 8.
    EXPECT_EQ(all_lines(model), std::string("<") + c.shown + "      >") << (int)c.byte;
  }
}

TEST_F(TextctrlAppend, OneAppendKeepsAtMost5999Characters) {
  std::string text(7000, 'a');
  model.append_text(text.c_str());
  // The excess is dropped, not carried over into a second chunk.
  ASSERT_EQ(model.store().chunk_count(), 1u);
  EXPECT_EQ(model.store().length(0), 5999);

  // Expanded tabs count: 1000 tabs would be 8000 characters.
  model.clear_text();
  // 749 tabs make 5992 spaces, so the cut falls inside the 750th, which keeps only seven of its
  // eight.
  model.append_text(std::string(1000, '\t').c_str());
  EXPECT_EQ(model.store().length(0), 5999);
}

TEST_F(TextctrlAppend, EveryAppendKeepsItsColour) {
  model.set_colors(color_red, color_black);
  model.append_text("red ");
  model.set_colors(color_green, color_dark_grey);
  model.append_text("green");
  // The background belongs to the whole control and follows the latest set_colors(), while each
  // piece of text keeps the colour it was appended with.
  EXPECT_EQ(model.background(), color_dark_grey);
  EXPECT_EQ(model.base_background(), color_dark_grey);
  std::vector<std::pair<std::string, rgb_color>> seen;
  model.layout().for_each_segment(0, [&](std::string_view t, rgb_color c) { seen.emplace_back(std::string(t), c); });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("red "), color_red));
  EXPECT_EQ(seen[1], std::make_pair(std::string("green"), color_green));
}

TEST_F(TextctrlAppend, ClearGivesTheTextMemoryBack) {
  const size_t empty = model.memory_bytes();
  // 47 characters a time, about 940,000 bytes in all, well over the growth asked for below.
  for (int i = 0; i < 20000; ++i) model.append_text("a line of text long enough to fill some blocks\n");
  EXPECT_GT(model.memory_bytes(), empty + 500000);
  model.clear_text();
  // The margin of 64 KiB allows the model to hold on to a little memory after clearing, but not to
  // the text's blocks.
  EXPECT_LE(model.memory_bytes(), empty + 65536);
}

}  // namespace
