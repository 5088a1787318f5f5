// The colour flash: parsing of the payload, the fade arithmetic step by step
// (even steps, durations of zero, negative and huge), stacked flashes and the
// return to the base background.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/test_env.h"
#include "text/brel_color_flash.h"

namespace {
const rgb_color base{1, 2, 3};

std::string hex(rgb_color c) {
  char text[8];
  snprintf(text, sizeof text, "%06x", (unsigned)c.to_rgb24());
  return text;
}

// The background shown by the parse step and by each following tick until
// the flash list is empty.
std::vector<std::string> run(brel_color_flash &flash, int max_ticks = 64) {
  std::vector<std::string> shown;
  shown.push_back(hex(flash.step(base)));
  for (int tick = 0; tick < max_ticks && !flash.empty(); ++tick) shown.push_back(hex(flash.step(base)));
  return shown;
}
}  // namespace

TEST(ColorFlash, StepsFromStartToEndAndBackToBase) {
  struct row {
    const char *payload;
    int ticks;
    std::vector<std::string> shown;
  };
  const row rows[] = {
      {"ff0000 000000 10", 11,
       {"ff0000", "e50000", "cc0000", "b20000", "990000", "7f0000", "660000", "4c0000", "330000", "190000", "000000",
        "010203"}},
      // Duration 0 or less shows the end colour in the step that finishes it.
      {"ff0000 00ff00 0", 1, {"00ff00", "010203"}},
      {"ff0000 00ff00 -5", 1, {"00ff00", "010203"}},
      {"ff0000 00ff00 -2147483648", 1, {"00ff00", "010203"}},
      // Two segments: the second fades from where the first ended.
      {"000000 ffffff 2 000000 2", 6, {"000000", "7f7f7f", "ffffff", "ffffff", "7f7f7f", "000000", "010203"}},
      // A bad colour reads as black; case does not matter; a seventh character is ignored.
      {"FFFFFFx zz 1", 2, {"ffffff", "000000", "010203"}},
      {"abcdef\t0A0B0C\n1", 2, {"abcdef", "0a0b0c", "010203"}},
      // A bad later duration keeps the segments already read.
      {"000000 ffffff 1 00ff00 2 ff0000 x", 5, {"000000", "ffffff", "ffffff", "7fff7f", "00ff00", "010203"}},
      {"ff0000 000000 +2", 3, {"ff0000", "7f0000", "000000", "010203"}},
  };
  for (const row &r : rows) {
    brel_color_flash flash;
    EXPECT_EQ(flash.parse(r.payload), r.ticks) << r.payload;
    EXPECT_EQ(run(flash), r.shown) << r.payload;
  }
}

TEST(ColorFlash, BadFirstDurationStartsNothing) {
  skiff_test::debug_level_guard level;
  const std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  for (const char *payload : {"ff0000 000000", "ff0000 000000 x", "ff0000 000000 -", "ff0000 000000 +x", "", "ff0000"}) {
    brel_color_flash flash;
    EXPECT_EQ(flash.parse(payload), 0) << payload;
    EXPECT_TRUE(flash.empty());
    EXPECT_EQ(hex(flash.step(base)), "010203");
  }
  EXPECT_NE(skiff_test::read_file(log).find("brel_textctrl::parse_colorflash() - bad duration."), std::string::npos);
}

TEST(ColorFlash, HugeDurationsNeitherOverflowNorWrapTheTickCount) {
  brel_color_flash flash;
  EXPECT_EQ(flash.parse("ffffff 000000 2147483647 ffffff 2147483647"), INT_MAX);
  // from * left would overflow 32 bits: the first steps must stay near white.
  EXPECT_EQ(hex(flash.step(base)), "ffffff");
  EXPECT_EQ(hex(flash.step(base)), "fefefe");
  brel_color_flash beyond;
  EXPECT_EQ(beyond.parse("ffffff 000000 99999999999999"), INT_MAX);
  EXPECT_EQ(hex(beyond.step(base)), "ffffff");
}

TEST(ColorFlash, StackedFlashesShowTheBrightestChannelsAndAllAdvance) {
  brel_color_flash flash;
  flash.parse("ff0000 000000 2");
  flash.parse("000000 00ff00 4");
  flash.parse("0000ff 0000ff 0");
  // Step 0: red full, green 0, blue full (the zero-length flash ends here).
  EXPECT_EQ(hex(flash.step(base)), "ff00ff");
  // The finished blue flash is dropped, and the others still take their step.
  EXPECT_EQ(hex(flash.step(base)), "7f3f00");
  EXPECT_EQ(flash.size(), 2u);
  EXPECT_EQ(hex(flash.step(base)), "007f00");
  EXPECT_EQ(hex(flash.step(base)), "00bf00");
  EXPECT_EQ(hex(flash.step(base)), "00ff00");
  EXPECT_EQ(flash.size(), 1u);
  EXPECT_EQ(hex(flash.step(base)), "010203");
  EXPECT_TRUE(flash.empty());
}

TEST(ColorFlash, HexStrings) {
  EXPECT_EQ(hex(GetColorFromHexString("12aBcD")), "12abcd");
  EXPECT_EQ(hex(GetColorFromHexString("12345")), "000000");
  EXPECT_EQ(hex(GetColorFromHexString("12 456")), "000000");
  EXPECT_EQ(hex(GetColorFromHexString(nullptr)), "000000");
}
