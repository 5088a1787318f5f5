// Replacing files now and from the saver's thread: what ends on disk, which
// version wins, and what a failure leaves.
#include <gtest/gtest.h>
#include <dirent.h>

#include <set>
#include <string>

#include "support/file_replacement.h"
#include "support/test_env.h"

namespace {

std::set<std::string> names_in(const std::string &dir) {
  std::set<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d)) {
      const std::string name = e->d_name;  // left temporary files count too
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

TEST(FileReplacement, TheSaverWritesInOrderAndTheNewestContentsOfAPathWin) {
  const std::string dir = skiff_test::make_temp_dir("saver");
  skiff_test::write_file(dir + "/a.cfg", "old a");
  {
    background_file_saver saver;
    for (int version = 1; version <= 200; ++version) {
      saver.replace({dir + "/a.cfg", "a version " + std::to_string(version), ""});
      if (version % 50 == 0) saver.replace({dir + "/b" + std::to_string(version) + ".cfg", "b", ""});
    }
    saver.wait_until_idle();
    EXPECT_EQ(skiff_test::read_file(dir + "/a.cfg"), "a version 200");
    EXPECT_EQ(saver.failed(), 0);
    // Every b file and at least the last a; a versions queued behind a newer one were dropped.
    EXPECT_GE(saver.written(), 5);
    // After the wait a new version is written by the next wait, not lost.
    saver.replace({dir + "/a.cfg", "", ""});
    saver.wait_until_idle();
    EXPECT_EQ(skiff_test::read_file(dir + "/a.cfg"), "");
  }
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"a.cfg", "b50.cfg", "b100.cfg", "b150.cfg", "b200.cfg"}));
}

TEST(FileReplacement, StoppingTheSaverWritesWhatIsStillQueued) {
  const std::string dir = skiff_test::make_temp_dir("saver_stop");
  {
    background_file_saver saver;
    for (int i = 0; i < 40; ++i) saver.replace({dir + "/f" + std::to_string(i), std::to_string(i), ""});
  }
  EXPECT_EQ(names_in(dir).size(), 40u);
  EXPECT_EQ(skiff_test::read_file(dir + "/f39"), "39");
}

TEST(FileReplacement, AFailureKeepsTheOldFileAndReachesTheDebugLog) {
  skiff_test::debug_level_guard level;
  set_debug_level(1);
  const std::string log = skiff_test::capture_debug_log();
  const std::string dir = skiff_test::make_temp_dir("saver_fail");
  const std::string missing = dir + "/no such folder/x.cfg";

  EXPECT_FALSE(replace_file_now({missing, "new", "Unable to save config file '%s'."}));
  background_file_saver saver;
  saver.replace({missing, "new", "Could not write '%s' in the background."});
  saver.replace({dir + "/ok.cfg", "fine", "never shown"});
  saver.wait_until_idle();
  EXPECT_EQ(saver.failed(), 1);
  EXPECT_EQ(saver.written(), 1);
  const std::string text = skiff_test::read_file(log);
  EXPECT_NE(text.find("Unable to save config file '" + missing + "'."), std::string::npos) << text;
  EXPECT_NE(text.find("Could not write '" + missing + "' in the background."), std::string::npos) << text;
  EXPECT_EQ(text.find("never shown"), std::string::npos);
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"ok.cfg"}));
}

}  // namespace
