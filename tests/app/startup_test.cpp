/*
 * Feeds argument lists, screen sizes and clock ticks straight into the start-up helpers and checks
 * what comes back. The launcher version lives outside the test, so one parse can leave a value
 * that the next parse reads back. Each countdown test has its own object, and its result depends
 * only on the order of request() and tick() calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/debug_log.h"
#include "app/startup.h"
#include "support/test_env.h"

namespace {

std::string launcher_after(std::vector<const char *> args) {
  // No null pointer follows the last word, so the count is the parser's only end mark.
  std::vector<char *> argv;
  for (const char *a : args) argv.push_back(const_cast<char *>(a));
  brel_read_command_line((int)argv.size(), argv.data());
  return get_launcher_version();
}

TEST(CommandLine, LauncherVersionCases) {
  EXPECT_EQ(launcher_after({"skiff", "-L", "2.1"}), "2.1");
  EXPECT_EQ(launcher_after({"skiff", "-l", "-n"}), "-n");
  EXPECT_EQ(launcher_after({"skiff", "-n"}), "(old style launcher)");
  EXPECT_EQ(launcher_after({"skiff", "-l", "3.0", "other"}), "3.0");
  // The stored version is cut to its first 256 characters; the remaining 44 of these 300 are
  // dropped.
  std::string long_version(300, 'v');
  EXPECT_EQ(launcher_after({"skiff", "-l", long_version.c_str()}), std::string(256, 'v'));
}

TEST(CommandLine, TrailingFlagLeavesVersionAndUnknownArgumentsAreLogged) {
  // Plants a version first, because the bare -l in the next call has no word to take and must
  // leave the planted one in place.
  launcher_after({"skiff", "-l", ""});
  EXPECT_EQ(launcher_after({"skiff", "-l"}), "");
  std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  launcher_after({"skiff", "--weird"});
  set_debug_level(1);
  brel_client_debug_logfile_close();
  EXPECT_NE(skiff_test::read_file(log).find("DEBUG - Unknown command line arg:      --weird\n"), std::string::npos);
}

TEST(ScreenSize, BogusSizesBecome640By480) {
  screen_size s = brel_accept_screen_size(0, 0);
  EXPECT_EQ(s.width, 640);
  EXPECT_EQ(s.height, 480);
  // Each dimension is judged by itself: 1920 stays while -5 becomes 480.
  s = brel_accept_screen_size(1920, -5);
  EXPECT_EQ(s.width, 1920);
  EXPECT_EQ(s.height, 480);
}

TEST(ExitCountdown, OrderlyOnNinthTickForcedOnTenth) {
  brel_exit_countdown countdown;
  EXPECT_EQ(countdown.tick(), brel_exit_countdown::action::none);
  countdown.request();
  for (int i = 1; i <= 8; i++) EXPECT_EQ(countdown.tick(), brel_exit_countdown::action::none) << i;
  EXPECT_EQ(countdown.tick(), brel_exit_countdown::action::orderly_exit);
  EXPECT_EQ(countdown.tick(), brel_exit_countdown::action::forced_exit);
}

TEST(ExitCountdown, SecondRequestRestarts) {
  brel_exit_countdown countdown;
  countdown.request();
  // Had the second request been ignored, only 8 - 5 = 3 empty ticks would remain before the
  // orderly exit, not the 8 expected below.
  for (int i = 0; i < 5; i++) countdown.tick();
  countdown.request();
  EXPECT_EQ(countdown.value(), 10);
  int ticks = 0;
  while (countdown.tick() != brel_exit_countdown::action::orderly_exit) ticks++;
  EXPECT_EQ(ticks, 8);
}

}  // namespace
