// Saves cut short: a child process running the real save is killed with SIGKILL
// at a random moment, or writes onto a full disk. Whatever happens, the file on
// disk is a whole version (the old one or the new one), and a failed save says
// so in the debug log.
//
// SKIFF_SAVE_KILL_ROUNDS sets the kills per file kind (default 50), e.g.
//   SKIFF_SAVE_KILL_ROUNDS=1000 build/test/save_interruption_test
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <random>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "config/sconfig.h"
#include "config/system_config.h"
#include "support/config_directory.h"
#include "support/debug_log.h"
#include "support/test_env.h"

namespace {

using skiff_test::read_file;

// One kind of file the client saves: how to make version 0 (old) or 1 (new)
// the one in memory, and the client's own call that writes it.
struct saved_file {
  const char *label;
  std::string relative_path;
  std::function<void(int version)> prepare;
  std::function<bool()> save;  // false when the save reported a failure
  bool save_reports_failure;    // else the debug log is the only witness
  std::string failure_message;  // what the debug log says when it fails, before the path
};

// Large enough that the writes leave the stdio buffer several times.
char_cfg character(int version) {
  char_cfg cfg;
  cfg.name = "Ann";
  cfg.options[OPT_AUTOMAP_SIZE] = 20 + version;
  cfg.options[OPT_CURRENT_THEME] = version;
  for (int i = 0; i < (version ? 150 : 60); i++) {
    popup_window_geometry popup;
    popup.set_name(("window number " + std::to_string(i)).c_str());
    popup.x = i * (version + 1);
    cfg.popup_windows.push_back(popup);
  }
  return cfg;
}

void system_values(int version) {
  reset_system_config_for_tests();
  SConfig::instance().reset_for_tests();
  system_config_values &v = system_config();
  v.voting_reminders = version;
  v.last_voting_time = 1000 + version;
  for (int i = 0; i < (version ? 16 : 5); i++) {
    v.vote_name_set[i] = v.vote_url_set[i] = true;
    v.vote_name[i] = "Vote for the realm, site " + std::to_string(i);
    v.vote_url[i] = "https://votes.example/" + std::string(500, (char)('a' + version)) + std::to_string(i);
  }
}

std::vector<saved_file> saved_files() {
  auto char_version = std::make_shared<int>(0);
  return {
      {"character file", "char_configs/Ann.cfg", [char_version](int version) { *char_version = version; },
       [char_version] {
         SConfig store;
         return store.save_char_config(character(*char_version)) == 1;
       },
       true, "Unable to save config file '"},
      {"vellmoor.cfg", "vellmoor.cfg", system_values,
       [] {
         save_system_config_file();
         return true;
       },
       false, "Error in SConfig::save_system_config_file(), unable to write to system config file '"},
  };
}

std::string set_up_config_dir(const std::string &base) {
  setenv("XDG_CONFIG_HOME", base.c_str(), 1);
  reset_config_directory_for_tests();
  brel_client_set_up_config_directory("Vellmoor");
  const char *dir = get_config_directory();
  return dir ? dir : "";
}

// Temporary files a save left behind in the file's directory.
std::vector<std::string> leftovers(const std::string &path) {
  std::string dir = path.substr(0, path.rfind('/'));
  std::string prefix = "." + path.substr(path.rfind('/') + 1) + ".tmp-";
  std::vector<std::string> found;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *entry = readdir(d))
      if (std::string(entry->d_name).rfind(prefix, 0) == 0) found.push_back(dir + "/" + entry->d_name);
    closedir(d);
  }
  return found;
}

int rounds_per_kind() {
  const char *text = getenv("SKIFF_SAVE_KILL_ROUNDS");
  int rounds = text ? atoi(text) : 0;
  return rounds > 0 ? rounds : 50;
}

// Both versions as the real save writes them, and how long one save takes.
struct versions {
  std::string old_bytes, new_bytes;
  std::chrono::microseconds save_time{0};
};

// How long the save takes in a freshly forked child, as in the rounds below:
// there its first writes to memory copy pages, so it runs slower than here.
std::chrono::microseconds child_save_time(const saved_file &file) {
  int result[2];
  if (pipe(result) != 0) return std::chrono::microseconds{0};
  pid_t child = fork();
  if (child == 0) {
    close(result[0]);
    file.prepare(1);
    const auto start = std::chrono::steady_clock::now();
    file.save();
    const long long us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    _exit(write(result[1], &us, sizeof us) == (ssize_t)sizeof us ? 0 : 1);
  }
  close(result[1]);
  long long us = 0;
  if (child < 0 || read(result[0], &us, sizeof us) != (ssize_t)sizeof us) us = 0;
  close(result[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return std::chrono::microseconds{us};
}

versions write_both(const saved_file &file, const std::string &path) {
  versions v;
  std::vector<std::chrono::microseconds> times;
  for (int i = 0; i < 5; i++) times.push_back(child_save_time(file));
  std::sort(times.begin(), times.end());
  v.save_time = times[2];
  file.prepare(1);
  file.save();
  v.new_bytes = read_file(path);
  file.prepare(0);
  file.save();
  v.old_bytes = read_file(path);
  return v;
}

TEST(SaveInterruption, KilledSaveLeavesTheOldOrTheNewFile) {
  const int rounds = rounds_per_kind();
  std::random_device seed_source;
  const unsigned seed = seed_source();
  std::mt19937 random(seed);
  for (const saved_file &file : saved_files()) {
    SCOPED_TRACE(std::string(file.label) + ", seed " + std::to_string(seed));
    const std::string dir = set_up_config_dir(skiff_test::make_temp_dir("kill"));
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/" + file.relative_path;
    const versions v = write_both(file, path);
    ASSERT_NE(v.old_bytes, v.new_bytes);
    ASSERT_GT(v.new_bytes.size(), (size_t)BUFSIZ);
    // Kill moments spread over twice a save's length, so some land after it.
    std::uniform_int_distribution<long> moment(0, std::max<long>(2 * v.save_time.count(), 200));

    int ended_old = 0, ended_new = 0, cut_mid_save = 0;
    for (int round = 0; round < rounds; round++) {
      if (read_file(path) != v.old_bytes) {
        file.prepare(0);
        ASSERT_TRUE(file.save());
      }
      for (const std::string &stray : leftovers(path)) unlink(stray.c_str());
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(ready[0]);
        file.prepare(1);
        if (write(ready[1], "g", 1) != 1) _exit(2);
        file.save();
        pause();  // the kill may come after the save
        _exit(0);
      }
      close(ready[1]);
      char go = 0;
      ASSERT_EQ(read(ready[0], &go, 1), 1);
      close(ready[0]);
      usleep((useconds_t)moment(random));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

      const std::string now = read_file(path);
      ASSERT_TRUE(now == v.old_bytes || now == v.new_bytes)
          << "round " << round << ": " << now.size() << " bytes, neither version ("
          << v.old_bytes.size() << " or " << v.new_bytes.size() << ")";
      (now == v.old_bytes ? ended_old : ended_new)++;
      if (!leftovers(path).empty()) cut_mid_save++;
    }
    // Evidence of where the kills fell; the check above is the test.
    printf("%s: %d rounds, save %ld us: old file %d (cut mid-save %d), new file %d\n", file.label, rounds,
           (long)v.save_time.count(), ended_old, cut_mid_save, ended_new);
  }
}

// --- A full disk ---

// Runs body in a child process and returns what it returned ("" when the child died).
std::string in_child(const std::function<std::string()> &body) {
  int result[2];
  if (pipe(result) != 0) return "no pipe";
  pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(result[0]);
    std::string text = body();
    if (write(result[1], text.data(), text.size()) < 0) _exit(2);
    _exit(0);
  }
  close(result[1]);
  std::string text;
  char buffer[512];
  ssize_t got;
  while ((got = read(result[0], buffer, sizeof buffer)) > 0) text.append(buffer, (size_t)got);
  close(result[0]);
  waitpid(child, nullptr, 0);
  return text;
}

bool write_id_map(const char *file, const std::string &line) {
  int fd = open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = write(fd, line.data(), line.size()) == (ssize_t)line.size();
  close(fd);
  return ok;
}

// A mount namespace of this process alone (a user namespace too when not
// privileged), so the small file system is seen by nobody else.
bool private_mount_namespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    write_id_map("/proc/self/setgroups", "deny");
    if (!write_id_map("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !write_id_map("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Fills the file system holding dir until a write fails.
void fill_up(const std::string &dir) {
  FILE *filler = fopen((dir + "/filler").c_str(), "wb");
  if (!filler) return;
  setvbuf(filler, nullptr, _IONBF, 0);
  std::string block(512, 'x');
  while (fwrite(block.data(), 1, block.size(), filler) == block.size()) {
  }
  while (fputc('x', filler) != EOF) {
  }
  fclose(filler);
}

enum class full_disk { file_size_limit, small_tmpfs };

struct full_disk_case {
  const char *label;
  full_disk kind;
  friend void PrintTo(const full_disk_case &c, std::ostream *out) { *out << c.label; }
};

class SaveOntoFullDisk : public testing::TestWithParam<full_disk_case> {};

TEST_P(SaveOntoFullDisk, OldFileStaysAndTheFailureIsLogged) {
  for (const saved_file &file : saved_files()) {
    SCOPED_TRACE(file.label);
    const std::string base = skiff_test::make_temp_dir("full");
    const std::string outcome = in_child([&]() -> std::string {
      if (GetParam().kind == full_disk::small_tmpfs) {
        if (!private_mount_namespace() || mount("skiff-test", base.c_str(), "tmpfs", 0, "size=256k") != 0)
          return "skip";
      }
      const std::string dir = set_up_config_dir(base);
      if (dir.empty()) return "no config directory";
      const std::string path = dir + "/" + file.relative_path;
      file.prepare(0);
      if (!file.save()) return "the old version was not saved";
      const std::string old_bytes = read_file(path);
      const std::string log = skiff_test::capture_debug_log();

      if (GetParam().kind == full_disk::file_size_limit) {
        signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead
        struct rlimit limit = {2048, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
      } else {
        fill_up(dir);
      }
      file.prepare(1);
      const bool reported = !file.save();
      struct rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &unlimited);
      brel_client_debug_logfile_close();

      std::string problems;
      if (file.save_reports_failure && !reported)
        problems += "the save reported success; ";
      if (read_file(path) != old_bytes) problems += "the old file changed; ";
      if (!leftovers(path).empty()) problems += "a temporary file was left; ";
      if (read_file(log).find(file.failure_message + path + "'") == std::string::npos)
        problems += "the debug log does not say so: " + read_file(log);
      return problems.empty() ? "ok" : problems;
    });
    if (outcome == "skip") GTEST_SKIP() << "no private tmpfs can be mounted here";
    EXPECT_EQ(outcome, "ok");
  }
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveOntoFullDisk,
                         testing::Values(full_disk_case{"file_size_limit", full_disk::file_size_limit},
                                         full_disk_case{"small_tmpfs", full_disk::small_tmpfs}),
                         [](const testing::TestParamInfo<full_disk_case> &info) { return info.param.label; });

}  // namespace
