// Saving replaces a file only once the new contents are completely on disk: a
// failed or interrupted save leaves the previous file intact and loadable.
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/config_directory.h"
#include "support/debug_log.h"
#include "config/sconfig.h"
#include "support/safe_file_writer.h"
#include "support/test_env.h"

namespace {

int count_entries(const std::string &dir) {
  int count = 0;
  DIR *d = opendir(dir.c_str());
  if (!d) return -1;
  while (dirent *entry = readdir(d))
    if (entry->d_name[0] != '.' || (entry->d_name[1] && entry->d_name[1] != '.')) count++;
  closedir(d);
  return count;
}

TEST(SafeFileWriter, CommitReplacesAndAbortKeepsTheOldFile) {
  std::string dir = skiff_test::make_temp_dir("safe");
  std::string path = dir + "/data.txt";
  skiff_test::write_file(path, "old");

  {
    safe_file_writer out;
    ASSERT_EQ(out.open(path.c_str()), 1);
    fputs("half", out.file());
    EXPECT_EQ(skiff_test::read_file(path), "old");
    out.abort();
  }
  EXPECT_EQ(skiff_test::read_file(path), "old");
  EXPECT_EQ(count_entries(dir), 1);

  {
    safe_file_writer out;
    ASSERT_EQ(out.open(path.c_str()), 1);
    fputs("forgotten", out.file());
  }  // never committed
  EXPECT_EQ(skiff_test::read_file(path), "old");
  EXPECT_EQ(count_entries(dir), 1);

  safe_file_writer out;
  ASSERT_EQ(out.open(path.c_str()), 1);
  fputs("new contents", out.file());
  EXPECT_EQ(out.commit(), 1);
  EXPECT_EQ(skiff_test::read_file(path), "new contents");
  EXPECT_EQ(count_entries(dir), 1);
  EXPECT_EQ(out.commit(), 0);  // nothing open any more

  // A new file in a directory that does not exist cannot be started.
  safe_file_writer nowhere;
  EXPECT_EQ(nowhere.open((dir + "/missing/data.txt").c_str()), 0);
  EXPECT_EQ(nowhere.file(), nullptr);
}

TEST(SafeFileWriter, AFailedWriteIsReportedAndChangesNothing) {
  std::string dir = skiff_test::make_temp_dir("full");
  std::string path = dir + "/data.txt";
  skiff_test::write_file(path, "old");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead
    struct rlimit limit = {100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    safe_file_writer out;
    if (!out.open(path.c_str())) _exit(2);
    for (int i = 0; i < 100; i++) fputs("0123456789", out.file());
    _exit(out.commit() == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "commit should report the failed write";
  EXPECT_EQ(skiff_test::read_file(path), "old");
  EXPECT_EQ(count_entries(dir), 1);
}

std::string set_up_config_dir() {
  std::string base = skiff_test::make_temp_dir("xdg");
  setenv("XDG_CONFIG_HOME", base.c_str(), 1);
  reset_config_directory_for_tests();
  brel_client_set_up_config_directory("Vellmoor");
  return get_config_directory();
}

char_cfg big_config(int automap_size) {
  char_cfg cfg;
  cfg.name = "Ann";
  cfg.options[OPT_AUTOMAP_SIZE] = automap_size;
  for (int i = 0; i < 200; i++) {
    popup_window_geometry popup;
    popup.set_name(("window number " + std::to_string(i)).c_str());
    cfg.popup_windows.push_back(popup);
  }
  return cfg;
}

// The disk fills up during the save (the child either sees the write fail or is
// killed by the file size signal, as a crash would).
TEST(SConfigSafeSave, InterruptedSaveKeepsThePreviousFileLoadable) {
  for (bool killed : {false, true}) {
    std::string dir = set_up_config_dir();
    {
      SConfig store;
      ASSERT_EQ(store.save_char_config(big_config(30)), 1);
    }
    std::string path = dir + "/char_configs/Ann.cfg";
    std::string before = skiff_test::read_file(path);
    ASSERT_GT(before.size(), 8192u);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!killed) signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
      SConfig store;
      _exit(store.save_char_config(big_config(40)) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (killed) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save must be reported";
      EXPECT_EQ(count_entries(dir + "/char_configs"), 1);
    }
    EXPECT_EQ(skiff_test::read_file(path), before);
    SConfig reader;
    char_cfg *ann = reader.get_or_load("Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->get(OPT_AUTOMAP_SIZE), 30);
    // The file holds all 200 records; reading keeps the newest ones up to the cap.
    EXPECT_EQ(ann->popup_windows.size(), popup_window_geometry::max_records);
  }
}

TEST(SConfigSafeSave, MissingConfigDirectoryOrUnwritableTargetSavesNothing) {
  std::string dir = set_up_config_dir();
  // A directory where the file should go: the save fails and it stays.
  mkdir((dir + "/char_configs").c_str(), 0700);
  mkdir((dir + "/char_configs/Ann.cfg").c_str(), 0700);
  std::string log = skiff_test::capture_debug_log();
  SConfig store;
  EXPECT_EQ(store.save_char_config(big_config(1)), 0);
  brel_client_debug_logfile_close();
  EXPECT_NE(skiff_test::read_file(log).find("Unable to save config file '" + dir + "/char_configs/Ann.cfg'.\n"),
            std::string::npos);
  EXPECT_EQ(count_entries(dir + "/char_configs"), 1);

  reset_config_directory_for_tests();
  EXPECT_EQ(store.save_char_config(big_config(1)), 0);
}

}  // namespace
