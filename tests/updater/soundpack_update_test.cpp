/*
 * Runs the soundpack updater against a real loopback HTTP host and checks what reaches the disk,
 * the manifest, the request record and the debug log. The fixture gives each test its own host and
 * config directory. Typically publish() puts files and a compressed list on the host, then the
 * test calls run_filesystem_update for one pass, or run_update_round for a pass whose result is
 * the wait in milliseconds before the next. The request record and the log both accumulate over a
 * test, so counts and messages cover its earlier passes too. Several tests alter the list or the
 * host's replies after publishing.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/file_helpers.h"
#include "support/config_directory.h"
#include "support/test_env.h"
#include "updater/brel_soundpack_updater.h"
#include "updater/gzip_text.h"
#include "updater/soundpack_update.h"
#include "updater/test_http_host.h"

namespace {

using skiff_test::file_exists;
using skiff_test::read_file;

// Keeps 18 fixed digits and derives the last two from the first byte and the length, each modulo
// 16. For "aaaa" ('a' is 97, the size 4) the hash ends in 14, for "bbbb" in 24. Contents that
// agree in both remainders share a hash, as "bbbb" and "BBBB" do, so a test that swaps such
// contents must change the listed hash itself.
std::string hash_for(const std::string &contents) {
  // Any text of lower-case hexadecimal digits will do; the updater never computes it.
  std::string hash = "0123456789abcdef0123";
  hash[19] = "0123456789abcdef"[contents.size() % 16];
  hash[18] = "0123456789abcdef"[(unsigned char)(contents.empty() ? 0 : contents[0]) % 16];
  return hash;
}

class SoundpackUpdate : public ::testing::Test {
 protected:
  // The fatal assertion keeps the test body from running when the host is down, since port() is
  // then 0.
  void SetUp() override {
    ASSERT_GT(host.port(), 0) << "the HTTP host did not start";
    config = skiff_test::make_temp_dir("config");
    settings = soundpack_settings_for(config, "127.0.0.1", host.port());
    settings.stall_timeout_ms = 2000;
    log_path = skiff_test::capture_debug_log();
    set_debug_level(3);
  }
  // Serves the files and a list naming each with its hash and size.
  void publish(const std::map<std::string, std::string> &files, const std::string &extra_lines = "") {
    // An entry is hash, size and name, separated by single spaces. extra_lines goes in verbatim
    // with no file served for it. A second call replaces the whole list, while files served
    // earlier stay on the host unless overwritten.
    std::string list = "# remote list\n";
    for (const auto &[name, contents] : files) {
      host.serve("/soundpack/" + name, contents);
      list += hash_for(contents) + " " + std::to_string(contents.size()) + " " + name + "\n";
    }
    list_text = list + extra_lines;
    host.serve("/soundpack/file_manifest_audio.txt.gz", skiff_test::compress_text(list_text));
  }
  std::string installed(const std::string &name) const { return read_file(config + "/soundpack/" + name); }
  bool is_installed(const std::string &name) const { return file_exists(config + "/soundpack/" + name); }
  // How many times the host was asked for a soundpack file.
  int requests_for(const std::string &name) const {
    // Matching through the end of the request line keeps a name from also counting requests for a
    // longer name that begins with it.
    const std::string line = "GET /soundpack/" + name + " HTTP/1.1\r\n";
    const std::string all = host.requests();
    int count = 0;
    for (size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++count;
    return count;
  }
  std::string log() const { return read_file(log_path); }

  skiff_test::test_http_host host;
  skiff_test::debug_level_guard level;
  std::string config;
  std::string log_path;
  std::string list_text;
  soundpack_update_settings settings;
};

TEST_F(SoundpackUpdate, FirstPassInstallsEveryFileAndRecordsIt) {
  const std::string sword(1234, 's');
  publish({{"combat/sword.ogg", sword}, {"ding.ogg", "ding-bytes"}});
  ASSERT_EQ(run_filesystem_update(settings), 1);
  EXPECT_EQ(installed("combat/sword.ogg"), sword);
  EXPECT_EQ(installed("ding.ogg"), "ding-bytes");
  const std::string manifest = installed("update_manifest.lst");
  // The size is right-aligned to eleven columns after the hash: seven spaces before 1234 here,
  // nine before 10 below.
  EXPECT_NE(manifest.find(hash_for(sword) + "       1234 combat/sword.ogg\n"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(hash_for("ding-bytes") + "         10 ding.ogg\n"), std::string::npos) << manifest;
  EXPECT_NE(log().find("2 files to update."), std::string::npos);
  EXPECT_NE(log().find("2/2 files successfully updated."), std::string::npos);
  EXPECT_NE(log().find("Soundpack   0.0% complete."), std::string::npos);
}

TEST_F(SoundpackUpdate, OnlyChangedOrMissingFilesAreFetchedAgain) {
  publish({{"a.ogg", "aaaa"}, {"b.ogg", "bbbb"}, {"c.ogg", "cccc"}});
  ASSERT_EQ(run_filesystem_update(settings), 1);
  // Same name, size and hash: not fetched. One hash character changed: fetched.
  // A file the user deleted: fetched again.
  std::string list = list_text;
  // The three hashes end in 14, 24 and 34, so the search below can only hit the entry for b.ogg.
  const std::string old_hash = hash_for("bbbb");
  std::string new_hash = old_hash;
  new_hash[0] = 'f';
  list.replace(list.find(old_hash), old_hash.size(), new_hash);
  // The new contents have the same length as the old, so the size cannot reveal the change; only
  // the altered hash in the list does.
  host.serve("/soundpack/b.ogg", "BBBB");
  host.serve("/soundpack/file_manifest_audio.txt.gz", skiff_test::compress_text(list));
  // The manifest from the first pass still records c.ogg, so this checks that a recorded file is
  // also looked for on disk.
  ASSERT_EQ(unlink((config + "/soundpack/c.ogg").c_str()), 0);
  ASSERT_EQ(run_filesystem_update(settings), 1);
  EXPECT_EQ(requests_for("a.ogg"), 1);
  EXPECT_EQ(requests_for("b.ogg"), 2);
  EXPECT_EQ(requests_for("c.ogg"), 2);
  EXPECT_EQ(installed("b.ogg"), "BBBB");
  EXPECT_EQ(installed("c.ogg"), "cccc");
  EXPECT_NE(log().find("3 files to update."), std::string::npos);
  EXPECT_NE(log().find("2 files to update."), std::string::npos);
  EXPECT_NE(installed("update_manifest.lst").find(new_hash + "          4 b.ogg\n"), std::string::npos);

  // With nothing changed, a third pass adds no requests: the total stays at 1 + 2 + 2 = 5, which
  // shows that the second pass recorded the new hash.
  ASSERT_EQ(run_filesystem_update(settings), 1);
  EXPECT_EQ(requests_for("a.ogg") + requests_for("b.ogg") + requests_for("c.ogg"), 5);
}

TEST_F(SoundpackUpdate, ExcludedAndUnsafeNamesAreNeverFetched) {
  // Both "../x" and "sub/../../x" lead from the soundpack directory to this path.
  const std::string outside = config + "/x";
  publish({{"keep.ogg", "new"}, {"ok.ogg", "fine"}},
          hash_for("evil") + " 4 ../x\n" + hash_for("evil") + " 4 sub/../../x\n" + hash_for("evil") + " 4 " +
              config + "/abs.ogg\n" + hash_for("evil") + " 4 update_exclude.lst\n");
  // The host has a file at the place where those names would lead on its side too, so a missing
  // download cannot be put down to a missing file.
  host.serve("/x", "evil");
  ASSERT_EQ(mkdir((config + "/soundpack").c_str(), 0700), 0);
  // The comment, the blank line and the indentation check that the parser copes with them and
  // still excludes keep.ogg.
  skiff_test::write_file(config + "/soundpack/update_exclude.lst", "# mine\n\n   keep.ogg\n");
  ASSERT_EQ(run_filesystem_update(settings), 1);
  EXPECT_EQ(installed("ok.ogg"), "fine");
  EXPECT_FALSE(is_installed("keep.ogg"));
  EXPECT_FALSE(file_exists(outside));
  EXPECT_FALSE(file_exists(config + "/abs.ogg"));
  EXPECT_EQ(installed("update_exclude.lst"), "# mine\n\n   keep.ogg\n");
  EXPECT_EQ(host.requests().find("GET /x "), std::string::npos);
  EXPECT_EQ(requests_for("keep.ogg"), 0);
  for (const char *name : {"keep.ogg", "../x", "sub/../../x", "update_exclude.lst"})
    EXPECT_NE(log().find(std::string("Skipping file '") + name + "'."), std::string::npos) << name;
}

TEST_F(SoundpackUpdate, NineCharacterHashAbortsThePass) {
  // The valid entry comes before the malformed one, yet a.ogg must not be requested: a single bad
  // line rejects the whole list before any download starts.
  publish({{"a.ogg", "aaaa"}}, "012345678 4 b.ogg\n");
  EXPECT_EQ(run_filesystem_update(settings), 0);
  EXPECT_EQ(requests_for("a.ogg"), 0);
  EXPECT_FALSE(is_installed("a.ogg"));
  EXPECT_NE(log().find("Error fetching update file 'file_manifest_audio.txt.gz' from remote server, aborting update."),
            std::string::npos);
  // A failed pass asks for a retry after 600000 ms, which is ten minutes.
  EXPECT_EQ(brel_soundpack::run_update_round(config, "127.0.0.1", host.port()), 600000);
  EXPECT_NE(log().find("Soundpack update failed?  Trying again in ten minutes."), std::string::npos);
}

TEST_F(SoundpackUpdate, FileOfTheWrongSizeIsNeverInstalled) {
  publish({{"short.ogg", "12345678"}, {"long.ogg", "1234567890"}, {"endless.ogg", ""}, {"good.ogg", "good"}});
  // Serve other sizes than the list names.
  std::string list = list_text;
  // Only the sizes change. short.ogg sends 8 bytes where 9 are listed, long.ogg sends 10 where 9
  // are listed, and endless.ogg passes its listed 100 without ending. Too few bytes are reported
  // with both counts, too many as a failed download.
  list.replace(list.find(" 8 short.ogg"), 12, " 9 short.ogg");
  list.replace(list.find(" 10 long.ogg"), 12, " 9 long.ogg");
  list.replace(list.find(" 0 endless.ogg"), 14, " 100 endless.ogg");
  host.serve("/soundpack/file_manifest_audio.txt.gz", skiff_test::compress_text(list));
  // publish() created a plain file for this path; removing it leaves only the endless reply.
  unlink((host.root() + "/soundpack/endless.ogg").c_str());
  host.serve_endless("/soundpack/endless.ogg");
  ASSERT_EQ(mkdir((config + "/soundpack").c_str(), 0700), 0);
  skiff_test::write_file(config + "/soundpack/short.ogg", "old");
  // Files that fail on their own do not fail the pass, so the result is still 1 with three of four
  // rejected.
  ASSERT_EQ(run_filesystem_update(settings), 1);
  EXPECT_EQ(installed("short.ogg"), "old");
  EXPECT_FALSE(is_installed("long.ogg"));
  EXPECT_FALSE(is_installed("endless.ogg"));
  EXPECT_EQ(installed("good.ogg"), "good");
  EXPECT_NE(log().find("Unable to update file 'short.ogg' - received 8 bytes instead of 9."), std::string::npos);
  EXPECT_NE(log().find("Unable to update file 'long.ogg' - download failed."), std::string::npos);
  EXPECT_NE(log().find("Unable to update file 'endless.ogg' - download failed."), std::string::npos);
  EXPECT_NE(log().find("1/4 files successfully updated."), std::string::npos);
  // A rejected file must not be recorded, or the manifest would claim a version that is not on
  // disk.
  EXPECT_EQ(installed("update_manifest.lst").find("short.ogg"), std::string::npos);
}

TEST_F(SoundpackUpdate, ListWithoutFinalLineFeedKeepsItsLastEntryInEveryBodyForm) {
  const std::string list = hash_for("aaa") + " 3 a.ogg\n" + hash_for("zz") + " 2 last.ogg";
  const std::string gz = skiff_test::compress_text(list);
  char size_line[32];
  // A chunk starts with its length in hexadecimal, so 60 bytes would give "3c" and a line break.
  snprintf(size_line, sizeof(size_line), "%zx\r\n", gz.size());
  // The end of the body is marked by a length, by a zero-sized chunk, or by closing the
  // connection. In each case the last entry has to survive without a line feed after it.
  const std::string forms[] = {
      "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(gz.size()) + "\r\n\r\n" + gz,
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(size_line) + gz + "\r\n0\r\n\r\n",
      "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + gz,
  };
  host.serve("/soundpack/a.ogg", "aaa");
  host.serve("/soundpack/last.ogg", "zz");
  for (const std::string &form : forms) {
    host.serve_raw("/soundpack/file_manifest_audio.txt.gz", form);
    std::vector<manifest_entry> entries;
    ASSERT_EQ(http_fetch_remote_manifest_data(settings, &entries), 2);
    EXPECT_EQ(entries[1].name, "last.ogg");
  }
  // The host still serves the last form here, so the full pass reads a body that ends with the
  // connection.
  ASSERT_EQ(run_filesystem_update(settings), 1);
  EXPECT_EQ(installed("last.ogg"), "zz");
}

TEST_F(SoundpackUpdate, NewVersionReplacesTheOldFile) {
  publish({{"ding.ogg", "first"}});
  ASSERT_EQ(run_filesystem_update(settings), 1);
  struct stat before;
  ASSERT_EQ(stat((config + "/soundpack/ding.ogg").c_str(), &before), 0);
  publish({{"ding.ogg", "second version"}});
  ASSERT_EQ(run_filesystem_update(settings), 1);
  EXPECT_EQ(installed("ding.ogg"), "second version");
  struct stat after;
  ASSERT_EQ(stat((config + "/soundpack/ding.ogg").c_str(), &after), 0);
  // The new file is complete under another name while the old one still exists, so the two cannot
  // share an inode number. An equal number would mean that the old file had been written over.
  EXPECT_NE(before.st_ino, after.st_ino) << "replaced by a rename, never rewritten in place";
}

TEST_F(SoundpackUpdate, ManifestThatCannotBeSavedEndsOnlyThePass) {
  publish({{"a.ogg", "aaaa"}});
  ASSERT_EQ(mkdir((config + "/soundpack").c_str(), 0700), 0);
  // A directory in the manifest's place makes saving it fail, while the sound files can still be
  // installed.
  ASSERT_EQ(mkdir(settings.manifest_path.c_str(), 0700), 0);
  EXPECT_EQ(run_filesystem_update(settings), 0);
  EXPECT_EQ(installed("a.ogg"), "aaaa");
  EXPECT_NE(log().find("Error - unable to save manifest file.  Bailing out."), std::string::npos);
  EXPECT_EQ(brel_soundpack::run_update_round(config, "127.0.0.1", host.port()), 600000);
}

TEST_F(SoundpackUpdate, SecondProcessFindsTheLockHeld) {
  publish({{"a.ogg", "aaaa"}});
  ASSERT_EQ(mkdir((config + "/soundpack").c_str(), 0700), 0);
  const std::string lock_path = config + "/soundpack/download.lck";
  // The child reports through ready whether it got the lock, then holds it until release reaches
  // end of file.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t child = fork();
  if (child == 0) {
    // The child must drop its own copy of the write end, or its read below would never see end of
    // file when the parent closes the other copy.
    close(release[1]);
    char byte = lock_file_acquire(lock_path.c_str()) == invalid_lock_file_handle ? 'n' : 'y';
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    read(release[0], &byte, 1);
    // _exit keeps the child from returning into the test framework, where destroying the fixture
    // would stop the host that the parent still uses.
    _exit(0);
  }
  ASSERT_GT(child, 0);
  char locked = 0;
  ASSERT_EQ(read(ready[0], &locked, 1), 1);
  ASSERT_EQ(locked, 'y');
  EXPECT_EQ(brel_soundpack::run_update_round(config, "127.0.0.1", host.port()), 600000);
  EXPECT_NE(log().find("Soundpack update already in progress, doing nothing."), std::string::npos);
  EXPECT_FALSE(is_installed("a.ogg"));
  // End of file lets the child exit, and waiting for it makes sure it is gone before the next
  // round tries the lock. That round succeeds and returns 21600000 ms, six hours.
  close(release[1]);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(brel_soundpack::run_update_round(config, "127.0.0.1", host.port()), 21600000);
  EXPECT_EQ(installed("a.ogg"), "aaaa");
  EXPECT_NE(log().find("Soundpack update success, sleeping six hours."), std::string::npos);
  for (int fd : {ready[0], ready[1], release[0]}) close(fd);
}

TEST_F(SoundpackUpdate, StoppingDuringADownloadLeavesOnlyTheTemporaryFile) {
  publish({{"slow.ogg", "0123456789"}});
  unlink((host.root() + "/soundpack/slow.ogg").c_str());
  // The header promises 10 bytes but only 5 are sent, so the download is still unfinished when the
  // updater is told to stop.
  host.serve_stall("/soundpack/slow.ogg", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234");
  setenv("SKIFF_SOUNDPACK_HOST", "127.0.0.1", 1);
  setenv("SKIFF_SOUNDPACK_PORT", std::to_string(host.port()).c_str(), 1);
  reset_config_directory_for_tests();
  ASSERT_EQ(brel_client_set_up_config_directory("Vellmoor"), 1);
  const std::string soundpack = std::string(get_config_directory()) + "/soundpack/";
  ASSERT_EQ(brel_soundpack::start_updater(), 1);
  // The pass starts a few seconds after start-up; wait until the download is under way.
  for (int waited = 0; requests_for("slow.ogg") == 0 && waited < 30000; waited += 20) usleep(20000);
  ASSERT_EQ(requests_for("slow.ogg"), 1);
  EXPECT_TRUE(brel_soundpack::stop_updater(5000));
  EXPECT_FALSE(file_exists(soundpack + "slow.ogg"));
  // Whatever arrived stays in the temporary file.
  const std::string partial = read_file(soundpack + "tmp/update.tmp");
  // The request is recorded before the updater has necessarily stored anything, so any prefix of
  // the five bytes passes, even an empty one.
  EXPECT_EQ(std::string("01234").substr(0, partial.size()), partial);
  unsetenv("SKIFF_SOUNDPACK_HOST");
  unsetenv("SKIFF_SOUNDPACK_PORT");
}

}  // namespace
