/*
 * Checks how an address is turned into one a browser may open, and how the browser is then
 * started. The first test looks at the text rules alone. The others start a real process named by
 * SKIFF_BROWSER, a small script that writes down its arguments, and read its file and the debug
 * log afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/debug_log.h"
#include "support/brel_browser.h"
#include "support/brel_thread.h"
#include "support/test_env.h"

using skiff_test::read_file;

namespace {

TEST(BrowserAddress, OnlyHttpAndHttpsAreOpened) {
  struct row {
    const char *address, *opened;
  } rows[] = {
      {"www.vellmoor.test/help", "http://www.vellmoor.test/help"},
      {"http://a.test/", "http://a.test/"},
      {"HTTPS://a.test/x?y=1", "HTTPS://a.test/x?y=1"},
      {"HtTp://a.test", "HtTp://a.test"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)//x", "http://javascript:alert(1)//x"},
      {"ftp://a.test", ""},
      {"httpx://a.test", ""},
      {"://a.test", ""},
      {"-flag://a.test", ""},
      {"", "http://"},
  };
  for (const row &r : rows) EXPECT_EQ(brel_browser_address(r.address), r.opened) << r.address;
  EXPECT_EQ(brel_browser_address(nullptr), "");
}

// A stand-in browser that records every argument it is given, one per line.
class BrowserLaunch : public ::testing::Test {
 protected:
  std::string dir = skiff_test::make_temp_dir("browser");
  std::string record = dir + "/opened.txt";

  void SetUp() override {
    std::string script = dir + "/fake-browser";
    // One line per argument, so an address split at its spaces would show up as extra lines.
    skiff_test::write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n");
    chmod(script.c_str(), 0700);
    setenv("SKIFF_BROWSER", script.c_str(), 1);
  }
  void TearDown() override { unsetenv("SKIFF_BROWSER"); }

  // The launches run on their own; wait until the expected number of lines is in.
  std::string wait_for_lines(size_t lines) {
    // Gives up after about ten seconds and returns what is there, so a launch that never happens
    // fails the comparison instead of hanging.
    for (int i = 0; i < 1000; i++) {
      std::string text = read_file(record);
      if ((size_t)std::count(text.begin(), text.end(), '\n') >= lines) return text;
      brel_sleep_ms(10);
    }
    return read_file(record);
  }
};

TEST_F(BrowserLaunch, OpensWebAddressesAsOneArgumentWithoutShell) {
  std::string log_path = skiff_test::capture_debug_log();
  skiff_test::debug_level_guard guard;
  set_debug_level(3);
  // A shell would run the touch commands and create the two files; passed on directly, the address
  // arrives unchanged as one line.
  const std::string tricky = "http://a.test/?q=$(touch " + dir + "/pwned)&x=`id` ; touch " + dir + "/pwned2";
  EXPECT_EQ(brel_http_fork("file:///etc/passwd"), 0);
  EXPECT_EQ(brel_http_fork("www.vellmoor.test"), 1);
  EXPECT_EQ(brel_http_fork("https://secure.test/page"), 1);
  EXPECT_EQ(brel_http_fork(tricky.c_str()), 1);
  // Three lines for four calls, as the file address starts nothing.
  std::string text = wait_for_lines(3);
  // The launches may finish in any order, so order is ignored but a repeated line still counts.
  std::multiset<std::string> opened;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    opened.insert(text.substr(start, end - start));
  EXPECT_EQ(opened, (std::multiset<std::string>{"http://www.vellmoor.test", "https://secure.test/page", tricky}));
  EXPECT_FALSE(skiff_test::file_exists(dir + "/pwned"));
  EXPECT_FALSE(skiff_test::file_exists(dir + "/pwned2"));
  std::string log = read_file(log_path);
  EXPECT_NE(log.find("brel_http_fork() - 'file:///etc/passwd'.\n"), std::string::npos);
  EXPECT_NE(log.find("brel_http_fork() - 'www.vellmoor.test'.\n"), std::string::npos);
}

TEST_F(BrowserLaunch, MissingLauncherIsLoggedAndReportedAsFailure) {
  std::string log_path = skiff_test::capture_debug_log();
  // Replaces the script set up for each test with a path that doesn't exist.
  setenv("SKIFF_BROWSER", (dir + "/no-such-browser").c_str(), 1);
  EXPECT_EQ(brel_http_fork("http://a.test"), 0);
  EXPECT_NE(read_file(log_path).find("Error in brel_http_fork(), unable to start '" + dir + "/no-such-browser'.\n"),
            std::string::npos);
}

}  // namespace
