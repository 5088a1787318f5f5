/*
 * Tests making directory paths, probing a directory for write access, and the lock file. The tests
 * work on real directories from make_temp_dir(), and in_temp_dir moves the process into one where
 * relative paths are needed. Failures are checked by the return value and by the path added to an
 * optional string. The lock is tried from a forked child as well as from the same process.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/file_helpers.h"
#include "support/test_env.h"

using skiff_test::file_exists;
using skiff_test::make_temp_dir;

namespace {

// A missing path gives false, and stat() follows a symbolic link to its target.
bool is_dir(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Runs the test body inside a fresh directory, for relative paths.
struct in_temp_dir {
  // The working directory belongs to the whole process, so the old one is kept here and the
  // destructor returns to it.
  std::string saved, dir;
  explicit in_temp_dir(const char *label) : dir(make_temp_dir(label)) {
    char cwd[4096];
    saved = getcwd(cwd, sizeof cwd) ? cwd : "/";
    EXPECT_EQ(chdir(dir.c_str()), 0);
  }
  ~in_temp_dir() { EXPECT_EQ(chdir(saved.c_str()), 0); }
};

TEST(RecursiveMkdir, CreatesDirectoriesFollowedBySeparator) {
  in_temp_dir here("mkdir");
  // Only parts followed by a separator become directories: x and y are made, file.ogg is taken as
  // a file name.
  EXPECT_EQ(brel_recursive_mkdir("x/y/file.ogg", 0700, nullptr), 1);
  EXPECT_TRUE(is_dir("x/y"));
  EXPECT_FALSE(file_exists("x/y/file.ogg"));

  // Backslashes separate too. On this system "C:" becomes an ordinary directory below the current
  // one.
  EXPECT_EQ(brel_recursive_mkdir("C:\\data\\sub\\", 0700, nullptr), 1);
  EXPECT_TRUE(is_dir("C:/data/sub"));

  // A run of separators counts as one, even when both kinds are mixed.
  EXPECT_EQ(brel_recursive_mkdir("a//b\\/c/", 0700, nullptr), 1);
  EXPECT_TRUE(is_dir("a/b/c"));
  // Existing directories are fine.
  EXPECT_EQ(brel_recursive_mkdir("a/b/c/", 0700, nullptr), 1);

  struct stat st;
  ASSERT_EQ(stat("a/b", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  std::string absolute = here.dir + "/abs/deep/";
  EXPECT_EQ(brel_recursive_mkdir(absolute.c_str(), 0700, nullptr), 1);
  EXPECT_TRUE(is_dir(absolute));
}

TEST(RecursiveMkdir, Failures) {
  in_temp_dir here("mkdir-fail");
  skiff_test::write_file("plain", "not a directory");
  std::string failed = "prefix:";
  EXPECT_EQ(brel_recursive_mkdir("plain/sub/", 0700, &failed), 0);
  // The failing part is appended, so text already in the string stays in front of it.
  EXPECT_EQ(failed, "prefix:plain");
  failed.clear();
  // A path that starts with two separators is refused, and the whole path is reported.
  EXPECT_EQ(brel_recursive_mkdir("//server", 0700, &failed), 0);
  EXPECT_EQ(failed, "//server");
  EXPECT_EQ(brel_recursive_mkdir("\\\\server", 0700, nullptr), 0);
  EXPECT_EQ(brel_recursive_mkdir(nullptr, 0700, nullptr), 0);
}

TEST(WriteableDirectory, CreatesAndLeavesNoProbe) {
  std::string dir = make_temp_dir("writeable") + "/new/inner";
  EXPECT_EQ(brel_create_and_check_writeable_directory(dir.c_str(), 0700, nullptr), 1);
  EXPECT_TRUE(is_dir(dir));
  EXPECT_FALSE(file_exists(dir + "/xx-rw-test.qqq"));
  {
    in_temp_dir here("writeable-cwd");
    // An empty path means the current directory, while a null path below is a failure.
    EXPECT_EQ(brel_create_and_check_writeable_directory("", 0700, nullptr), 1);
    EXPECT_FALSE(file_exists("xx-rw-test.qqq"));
  }
  EXPECT_EQ(brel_create_and_check_writeable_directory(nullptr, 0700, nullptr), 0);

  // A directory where the probe file should go makes the probe fail, even for root.
  std::string blocked = make_temp_dir("blocked");
  mkdir((blocked + "/xx-rw-test.qqq").c_str(), 0700);
  std::string failed;
  EXPECT_EQ(brel_create_and_check_writeable_directory(blocked.c_str(), 0700, &failed), 0);
  // The path reported is that of the probe file, not of the directory.
  EXPECT_EQ(failed, blocked + "/xx-rw-test.qqq");
  std::string under_file = make_temp_dir("under-file") + "/f";
  skiff_test::write_file(under_file, "x");
  EXPECT_EQ(brel_create_and_check_writeable_directory((under_file + "/d").c_str(), 0700, nullptr), 0);
}

// Exit status of a child that tries to acquire the lock: 0 acquired, 1 refused.
int child_acquire(const std::string &path) {
  pid_t pid = fork();
  if (pid == 0) {
    lock_file_handle h = lock_file_acquire(path.c_str());
    // _exit() ends the child without running the exit handlers and static destructors it inherited
    // from the parent. A lock it acquired goes with the process.
    _exit(h == invalid_lock_file_handle ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1, which matches neither expected
  // result.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LockFile, ExcludesOtherProcessesUntilReleased) {
  std::string path = make_temp_dir("lock") + "/updater.lock";
  lock_file_handle held = lock_file_acquire(path.c_str());
  ASSERT_NE(held, invalid_lock_file_handle);
  EXPECT_EQ(child_acquire(path), 1);
  // A second acquire in the same process is refused too.
  EXPECT_EQ(lock_file_acquire(path.c_str()), invalid_lock_file_handle);
  lock_file_release(held);
  EXPECT_EQ(child_acquire(path), 0);
  // Releasing gives up the lock but leaves the file, and the existing file can be locked again.
  EXPECT_TRUE(file_exists(path));
  lock_file_handle again = lock_file_acquire(path.c_str());
  EXPECT_NE(again, invalid_lock_file_handle);
  lock_file_release(again);
  // The parent directory is not created, so opening the lock file fails.
  EXPECT_EQ(lock_file_acquire((make_temp_dir("lock") + "/missing/dir.lock").c_str()), invalid_lock_file_handle);
}

}  // namespace
