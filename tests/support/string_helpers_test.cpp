/*
 * Tests the text helpers: the bounded text buffer, the word functions used on typed lines, number
 * parsing, bounded copying, plain-text conversion and heap copies. Most cases stand in tables of
 * input and expected result, with null and empty input among them. Where a helper reports an
 * error, the test captures the debug log first and compares its full text afterwards, so
 * unexpected messages fail too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "support/debug_log.h"
#include "support/string_helpers.h"
#include "support/test_env.h"
#include "support/text_buffer.h"

using skiff_test::capture_debug_log;
using skiff_test::read_file;

namespace {

TEST(TextBuffer, KeepsAtMost5999Characters) {
  static text_buffer buffer;
  // Text beyond the limit is cut off: 5999 of the 7000 characters stay. Later appends to the full
  // buffer change nothing.
  buffer.append(std::string(7000, 'a').c_str());
  EXPECT_EQ(buffer.length(), 5999);
  EXPECT_EQ(std::string(buffer.c_str()), std::string(5999, 'a'));
  EXPECT_TRUE(buffer.is_full());
  buffer.append_char('b');
  buffer.append("more");
  EXPECT_EQ(buffer.length(), 5999);

  buffer.clear();
  EXPECT_TRUE(buffer.is_empty());
  // Appending null writes the text "(null)", whereas copy_line() with null empties the buffer.
  buffer.append(nullptr);
  buffer.append_char('!');
  EXPECT_STREQ(buffer.c_str(), "(null)!");

  buffer.copy_line("first line\nsecond");
  EXPECT_STREQ(buffer.c_str(), "first line");
  buffer.copy_line(nullptr);
  EXPECT_TRUE(buffer.is_empty());
  buffer.copy_line(std::string(6500, 'c').c_str());
  EXPECT_EQ(buffer.length(), 5999);
}

TEST(Words, NextArg) {
  // Blanks before the first word are skipped, then the word, then the blanks after it. With no
  // second word the result is null, not an empty string.
  struct row {
    const char *text, *expected;
  } rows[] = {
      {"look  at   sword", "at   sword"}, {"  look\tat", "at"}, {"look   ", nullptr},
      {"look", nullptr},                   {"", nullptr},        {"a\nb", "b"},
  };
  for (const row &r : rows) {
    const char *result = next_arg(r.text);
    if (r.expected)
      EXPECT_STREQ(result, r.expected) << r.text;
    else
      EXPECT_EQ(result, nullptr) << r.text;
  }
}

TEST(Words, NextArgOfNullIsLoggedAsNote) {
  skiff_test::debug_level_guard guard;
  std::string log_path = capture_debug_log();
  // The message appears from level 3 on. The single line expected below shows that the call at
  // level 2 stayed silent.
  set_debug_level(2);
  EXPECT_EQ(next_arg(nullptr), nullptr);
  set_debug_level(3);
  EXPECT_EQ(next_arg(nullptr), nullptr);
  EXPECT_EQ(read_file(log_path), "Error in next_arg(), NULL pointer passed in.\n");
}

TEST(Words, WordEqual) {
  std::string long_a(450, 'x'), long_b(450, 'x');
  long_b[420] = 'y';  // beyond the 400 compared characters
  // Only the first word counts, and letter case is ignored for ASCII letters alone: 0xC9 and 0xE9
  // differ. The two long words differ first at index 420 and so compare as equal.
  struct row {
    const char *a, *b;
    int expected;
  } rows[] = {
      {"Connect now", "connect", 1}, {"connect", "CONNECT\tx", 1}, {"connect", "connec", 0}, {"conn", "connect", 0},
      {"", "", 1},                   {"a", nullptr, 0},            {nullptr, "a", 0},         {"\xc9t", "\xe9t", 0},
      {long_a.c_str(), long_b.c_str(), 1},
  };
  for (const row &r : rows) EXPECT_EQ(word_equal(r.a, r.b), r.expected) << (r.a ? r.a : "null") << " / " << (r.b ? r.b : "null");
}

TEST(Words, AbbrevAndPrefixMatch) {
  // The result is the number of characters matched, or 0. "//deb" reaches the minimum of 5, "//de"
  // does not. A complete keyword counts even below the minimum, as "//de" against itself gives 4.
  // A minimum of 0 or less still needs one matching character.
  struct row {
    const char *text, *keyword;
    int minimum, expected;
  } rows[] = {
      {"//deb", "//debuglevel", 5, 5},  {"//de", "//debuglevel", 5, 0},   {"//debuglevelx", "//debuglevel", 5, 0},
      {"//DEBUGLEVEL 3", "//debuglevel", 5, 12}, {"//de", "//de", 5, 4}, {"c", "connect", 0, 1},
      {"c", "connect", -3, 1},          {"", "connect", 0, 0},           {" c", "connect", 0, 0},
      {"x", "connect", 0, 0},           {nullptr, "connect", 0, 0},      {"c", nullptr, 0, 0},
  };
  for (const row &r : rows)
    EXPECT_EQ(abbrev_match(r.text, r.keyword, r.minimum), r.expected) << (r.text ? r.text : "null") << " min " << r.minimum;
  EXPECT_EQ(prefix_match("con", "connect"), 3);
  EXPECT_EQ(prefix_match("conz", "connect"), 0);
  std::string endless(500, 'a');
  // A word of 500 characters is refused even against itself.
  EXPECT_EQ(abbrev_match(endless.c_str(), endless.c_str(), 0), 0);
}

TEST(Words, WordInList) {
  EXPECT_EQ(word_in_list("north", "  south north\teast"), 1);
  // Only the first word of the searched text is used, without regard to case, and it must equal a
  // whole list word: "nort" does not find north.
  EXPECT_EQ(word_in_list("EAST now", "south north\teast"), 1);
  EXPECT_EQ(word_in_list("nort", "south north east"), 0);
  EXPECT_EQ(word_in_list("north", ""), 0);
  EXPECT_EQ(word_in_list(nullptr, "north"), 0);
}

TEST(Words, ParseNumber) {
  // Digits are read up to the first other character, and values too large are clamped to the int
  // range. A lone plus sign counts as 0, but a lone minus sign is a failure.
  struct row {
    const char *text;
    int result, value;
  } rows[] = {
      {"42 apples", 1, 42}, {"+x", 1, 0},    {"-x", 0, 77},        {"-7", 1, -7},        {" 5", 0, 77},
      {"x5", 0, 77},        {"", 0, 77},     {"+12", 1, 12},       {"99999999999", 1, INT_MAX},
      {"-99999999999", 1, INT_MIN},
  };
  for (const row &r : rows) {
    // 77 is a marker: on failure the variable must keep it.
    int value = 77;
    EXPECT_EQ(parse_number(r.text, &value), r.result) << r.text;
    EXPECT_EQ(value, r.value) << r.text;
  }
  int value = 77;
  EXPECT_EQ(parse_number(nullptr, &value), 0);
  EXPECT_EQ(value, 77);
}

TEST(SafeStrcpy, CopiesOrCutsAndReports) {
  std::string log_path = capture_debug_log();
  char dest[8] = "zzzzzzz";
  // The size includes the closing zero, so 4 leaves room for three characters. A cut copy returns
  // 0, but the destination still holds the shortened text.
  EXPECT_EQ(safe_strcpy(dest, "hello", 4), 0);
  EXPECT_STREQ(dest, "hel");
  EXPECT_EQ(safe_strcpy(dest, "four", 4), 0);
  EXPECT_STREQ(dest, "fou");
  EXPECT_EQ(safe_strcpy(dest, "abc", 4), 1);
  EXPECT_STREQ(dest, "abc");
  // A null source returns 0 as well and leaves an empty string in the destination.
  EXPECT_EQ(safe_strcpy(dest, nullptr, 4), 0);
  EXPECT_STREQ(dest, "");
  EXPECT_EQ(safe_strcpy(nullptr, "abc", 4), 0);
  EXPECT_EQ(safe_strcpy(dest, "abc", 0), 0);
  EXPECT_EQ(read_file(log_path),
            "Error in safe_strcpy(), src overflow. String was: ->hello<-\n"
            "Error in safe_strcpy(), src overflow. String was: ->four<-\n"
            "Error in safe_strcpy(), NULL src.\n"
            "Error in safe_strcpy(), NULL dest.\n"
            "Error in safe_strcpy(), dest too short.\n");
}

TEST(PlainText, KeepsPrintableAndLineControls) {
  // The literal is split after \xe9 because a hex escape would otherwise take in the b as another
  // digit. Tab, carriage return and newline stay; other control characters and bytes above 0x7E
  // become dots.
  EXPECT_EQ(to_plain_text("a\xe9" "b\tc\r\n\x01\x7f~ "), "a.b\tc\r\n..~ ");
  EXPECT_EQ(to_plain_text(nullptr), "");
  // An array rather than a pointer to a literal, since the text is changed in place.
  char text[] = "x\xff\x80y";
  to_plain_text_in_place(text);
  EXPECT_STREQ(text, "x..y");
}

TEST(CopyText, HeapCopyAndFree) {
  char *copy = copy_text("abc");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "abc");
  // free_text() takes the address of the pointer so that it can set it to null, which makes the
  // second call below harmless.
  free_text(&copy);
  EXPECT_EQ(copy, nullptr);
  free_text(&copy);
  EXPECT_EQ(copy_text(nullptr), nullptr);
}

}  // namespace
