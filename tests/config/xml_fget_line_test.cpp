/*
 * Checks fget_line(), which reads one line at a time into the caller's buffer and returns the text
 * length plus one, or zero when nothing is left. Most tests read from memory files and pin down
 * line ends, the end of the file, and lines that fill or exceed the buffer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "config/fget_line.h"
#include "support/test_env.h"

using skiff_test::capture_debug_log;
using skiff_test::read_file;

namespace {

// A memory file over the given bytes; closed by the caller.
FILE *memory_file(std::string &bytes) { return fmemopen(bytes.data(), bytes.size(), "rb"); }

TEST(FgetLine, SplitsLinesDroppingCarriageReturns) {
  // The length is given because the text holds a zero byte, where a plain literal would stop. That
  // byte ends a line just as a newline does.
  std::string bytes = std::string("first\r\nsecond\n\nthi\rrd\0after zero\nlast", 37);
  FILE *f = memory_file(bytes);
  ASSERT_NE(f, nullptr);
  char line[64];
  std::string lines;
  int result;
  // An empty line returns 1, so only the end of the file stops the loop.
  while ((result = fget_line(f, line, sizeof line)) > 0) {
    EXPECT_EQ(result, (int)std::string(line).size() + 1);
    lines += std::string(line) + "|";
  }
  EXPECT_EQ(lines, "first|second||third|after zero|last|");
  fclose(f);
}

TEST(FgetLine, EmptyAndEndedFilesGiveZero) {
  std::string empty;
  std::string one_line = "x\n";
  char line[8];
  FILE *f = fopen("/dev/null", "rb");
  EXPECT_EQ(fget_line(f, line, sizeof line), 0);
  fclose(f);
  f = memory_file(one_line);
  EXPECT_EQ(fget_line(f, line, sizeof line), 2);
  EXPECT_EQ(fget_line(f, line, sizeof line), 0);
  fclose(f);
  EXPECT_EQ(fget_line(nullptr, line, sizeof line), 0);
}

TEST(FgetLine, OverlongLineIsCutAndContinuedByTheNextCall) {
  std::string log_path = capture_debug_log();
  std::string bytes;
  for (int i = 0; i < 20000; i++) bytes.push_back((char)('a' + i % 26));
  bytes += "\nnext\n";
  FILE *f = memory_file(bytes);
  static char line[10000];
  // The buffer holds 9999 characters and the closing zero, so the 20000 come out as 9999, 9999 and
  // 2.
  ASSERT_EQ(fget_line(f, line, sizeof line), 10000);
  EXPECT_EQ(std::string(line), bytes.substr(0, 9999));
  ASSERT_EQ(fget_line(f, line, sizeof line), 10000);
  EXPECT_EQ(std::string(line), bytes.substr(9999, 9999));
  ASSERT_EQ(fget_line(f, line, sizeof line), 3);
  EXPECT_EQ(std::string(line), bytes.substr(19998, 2));
  ASSERT_EQ(fget_line(f, line, sizeof line), 5);
  EXPECT_STREQ(line, "next");
  fclose(f);
  std::string log = read_file(log_path);
  std::string warning = "Warning in fget_line(), string overflow.  String was:" + bytes.substr(0, 9999) + "\n";
  EXPECT_EQ(log.find(warning), 0u);
}

// A line that exactly fills the buffer is whole: no warning and no extra empty line.
TEST(FgetLine, LineThatExactlyFitsIsNotAnOverflow) {
  std::string log_path = capture_debug_log();
  std::string bytes = "abcd\r\nefgh";
  FILE *f = memory_file(bytes);
  char line[5];
  // Four characters and the closing zero fill the buffer. The line end behind them must be
  // consumed too, or the next call would return an empty line instead of "efgh".
  ASSERT_EQ(fget_line(f, line, sizeof line), 5);
  EXPECT_STREQ(line, "abcd");
  ASSERT_EQ(fget_line(f, line, sizeof line), 5);
  EXPECT_STREQ(line, "efgh");
  EXPECT_EQ(fget_line(f, line, sizeof line), 0);
  fclose(f);
  EXPECT_EQ(read_file(log_path), "");
}

}  // namespace
