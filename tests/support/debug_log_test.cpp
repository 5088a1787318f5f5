/*
 * Tests the debug log (which categories are written, where the file is opened, what happens when
 * opening fails) and the set-up of the settings directory. Log name, open state, debug level and
 * environment variables belong to the whole process, so each test puts back what it changes or
 * starts by closing or resetting. The usual path is to name the log, report a line, close the log
 * and read the file back. The directory tests steer the search through XDG_CONFIG_HOME and HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "support/config_directory.h"
#include "support/debug_log.h"
#include "support/test_env.h"

using skiff_test::capture_debug_log;
using skiff_test::read_file;

namespace {

// Restores the debug level when the test ends, also when a failed ASSERT returns early.
struct level_guard {
  int saved = get_debug_level();
  ~level_guard() { set_debug_level(saved); }
};

TEST(DebugLog, CategoryThresholds) {
  level_guard guard;
  // At level 0 nothing here is written. Category 0x2 needs level 1, while 0x100 needs level 3 and
  // is still dropped at level 2.
  struct row {
    int level, category;
    bool written;
  } rows[] = {
      {0, 0x2, false}, {0, 0x100, false}, {1, 0x2, true},  {1, 0x1, true},
      {2, 0x100, false}, {3, 0x100, true}, {3, 0x10, true}, {2, 0x104, false},
  };
  for (const row &r : rows) {
    std::string path = capture_debug_log();
    set_debug_level(r.level);
    debug_report("line", r.category);
    set_debug_level(1);
    brel_client_debug_logfile_close();
    // The whole file is compared, so an extra line in the log would count as not written.
    EXPECT_EQ(read_file(path) == "line\n", r.written) << "level " << r.level << " category " << r.category;
  }
}

TEST(DebugLog, RenamingWhileOpenIsRefused) {
  level_guard guard;
  std::string path = capture_debug_log();
  // Both setters refuse while the log is open. The old name stays, and the refusal itself goes
  // into the open log, which is read below.
  brel_client_set_debug_logfile_name("/nonexistent/other.txt");
  brel_client_set_autoopen_debug_logfile_name("other.txt");
  EXPECT_STREQ(get_debug_logfile_name(), path.c_str());
  brel_client_debug_logfile_close();
  std::string log = read_file(path);
  EXPECT_NE(log.find("Error in brel_client_set_debug_logfile_name(), logfile already open.\n"), std::string::npos);
  EXPECT_NE(log.find("Error in brel_client_set_autoopen_debug_logfile_name(), logfile already open.\n"),
            std::string::npos);
}

TEST(DebugLog, LazyOpenUsesFirstWritableFallback) {
  level_guard guard;
  if (debug_logfile_is_open()) brel_client_debug_logfile_close();
  // A std::string cannot be built from a null pointer, so this relies on the test sandbox having
  // set both variables.
  std::string state = getenv("XDG_STATE_HOME");
  std::string home = getenv("HOME");
  // A file where the state directory should be makes the first directory unusable.
  setenv("XDG_STATE_HOME", (home + "/not-a-dir/state").c_str(), 1);
  skiff_test::write_file(home + "/not-a-dir", "x");
  brel_client_set_autoopen_debug_logfile_name("vellmoor_skiff.txt");
  debug_report("hello", 0x2);
  // The name getter gives the path really opened: the state directory failed, so the log landed in
  // HOME. One failed candidate does not count as a failed open.
  EXPECT_STREQ(get_debug_logfile_name(), (home + "/vellmoor_skiff.txt").c_str());
  EXPECT_FALSE(debug_logfile_open_failed());
  brel_client_debug_logfile_close();
  EXPECT_EQ(read_file(home + "/vellmoor_skiff.txt"), "hello\n");
  setenv("XDG_STATE_HOME", state.c_str(), 1);
}

TEST(DebugLog, SharedDirectoryRefusesSymbolicLink) {
  level_guard guard;
  if (debug_logfile_is_open()) brel_client_debug_logfile_close();
  std::string saved_home = getenv("HOME"), saved_state = getenv("XDG_STATE_HOME");
  std::string tmp = getenv("TMPDIR");
  std::string target = skiff_test::make_temp_dir("victim") + "/precious.txt";
  skiff_test::write_file(target, "keep\n");
  // The link has the very name the log would get in TMPDIR. If the open followed it, the report
  // would end up in precious.txt.
  ASSERT_EQ(symlink(target.c_str(), (tmp + "/vellmoor_skiff.txt").c_str()), 0);
  // No per-user directory is usable, so the search reaches the shared ones.
  unsetenv("HOME");
  unsetenv("XDG_STATE_HOME");
  brel_client_set_autoopen_debug_logfile_name("vellmoor_skiff.txt");
  debug_report("attack", 0x2);
  // The environment comes back before the checks, because a failing ASSERT_NE returns from the
  // test at once.
  setenv("HOME", saved_home.c_str(), 1);
  setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
  EXPECT_EQ(read_file(target), "keep\n");
  const char *used = get_debug_logfile_name();
  ASSERT_NE(used, nullptr);
  EXPECT_NE(std::string(used), tmp + "/vellmoor_skiff.txt");
  if (debug_logfile_is_open()) brel_client_debug_logfile_close();
}

TEST(DebugLog, FailedOpenStopsFurtherAttemptsUntilRenamed) {
  level_guard guard;
  if (debug_logfile_is_open()) brel_client_debug_logfile_close();
  brel_client_set_debug_logfile_name("/nonexistent-dir/log.txt");
  // The first report triggers the open, which fails because the directory does not exist. The line
  // is dropped and the failure is remembered.
  debug_report("lost", 0x2);
  EXPECT_TRUE(debug_logfile_open_failed());
  EXPECT_FALSE(debug_logfile_is_open());
  // Setting a new name inside capture_debug_log() ends the failed state, so the next report is
  // written.
  std::string path = capture_debug_log();
  debug_report("found", 0x2);
  brel_client_debug_logfile_close();
  EXPECT_EQ(read_file(path), "found\n");
}

TEST(ConfigDirectory, CreatedUnderXdgConfigHomeAndMissingBaseFails) {
  reset_config_directory_for_tests();
  std::string config = getenv("XDG_CONFIG_HOME");
  EXPECT_EQ(brel_client_set_up_config_directory(nullptr), 0);
  EXPECT_EQ(brel_client_set_up_config_directory("Vellmoor"), 1);
  EXPECT_STREQ(get_config_directory(), (config + "/Vellmoor").c_str());
  struct stat st;
  ASSERT_EQ(stat(get_config_directory(), &st), 0);
  // The mask keeps only the permission bits, as st_mode also holds the file type.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(skiff_test::file_exists(config + "/Vellmoor/xx-rw-test.qqq"));

  std::string saved_home = getenv("HOME");
  // With neither variable set there is no base directory, and the call returns 0. The environment
  // is looked at anew although a directory was set up just before.
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_EQ(brel_client_set_up_config_directory("Vellmoor"), 0);
  setenv("HOME", saved_home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  reset_config_directory_for_tests();
}

TEST(ConfigDirectory, UnwritableDirectoryLeavesPathNullButSucceeds) {
  reset_config_directory_for_tests();
  std::string config = getenv("XDG_CONFIG_HOME");
  std::string blocked = skiff_test::make_temp_dir("blocked");
  // A plain file with the directory's name blocks its creation, whatever rights the user has.
  skiff_test::write_file(blocked + "/Vellmoor", "a file, not a directory");
  setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  // The call still reports success. Callers learn of the trouble from the null path and the
  // warning text.
  EXPECT_EQ(brel_client_set_up_config_directory("Vellmoor"), 1);
  EXPECT_EQ(get_config_directory(), nullptr);
  // The player is to be told which directory, and that nothing will be saved.
  EXPECT_EQ(config_directory_warning(),
            "\nThe settings directory " + blocked + "/Vellmoor cannot be written: settings will not be saved.\n");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // A later set-up that works clears the warning.
  EXPECT_EQ(brel_client_set_up_config_directory("Vellmoor"), 1);
  EXPECT_EQ(config_directory_warning(), "");
  reset_config_directory_for_tests();
}

}  // namespace
