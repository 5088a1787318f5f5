/*
 * Checks how program-wide settings are loaded, saved and migrated between two files in the
 * configuration directory, settings.conf and vellmoor.cfg. Tests seed one or both files, call
 * load_system_config() or save_system_config(), and then look at the values in system_config() and
 * at what is on disk. Those values are shared by the whole process, so the fixture resets them
 * before each test, and a restart is imitated by resetting and loading again. The installation id
 * runs through most of this: it may come from the store, from set_uuid() or be generated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>
#include <ctime>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <wx/fileconf.h>

#include "support/config_directory.h"
#include "support/debug_log.h"
#include "config/sconfig.h"
#include "config/system_config.h"
#include "config/wx_settings_store.h"
#include "support/test_env.h"

using skiff_test::file_exists;
using skiff_test::read_file;
using skiff_test::write_file;

namespace {

// Every test gets a fresh configuration directory and fresh system values.
class SystemConfig : public testing::Test {
 protected:
  // The environment variable comes before the set-up call, and a failed set-up ends the test here
  // because all later paths are built from dir.
  void SetUp() override {
    reset_config_directory_for_tests();
    setenv("XDG_CONFIG_HOME", skiff_test::make_temp_dir("config").c_str(), 1);
    ASSERT_EQ(brel_client_set_up_config_directory("Vellmoor"), 1);
    dir = get_config_directory();
    reset_system_config_for_tests();
    install_wx_settings_store();
  }
  void TearDown() override { reset_config_directory_for_tests(); }

  // Writes entries straight into the settings file, as an older client would have.
  void seed_store(const std::vector<std::pair<const char *, const char *>> &text_entries, long version = 0) {
    // Names the file explicitly and asks for the local file only, so no system-wide settings can
    // mix in.
    wxFileConfig config("Vellmoor", wxEmptyString, wxString(dir) + "/settings.conf", wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    for (auto &[key, value] : text_entries) config.Write(key, wxString(value));
    // Zero leaves the version entry out, which makes the store look like an old one to the load.
    // Tests that want a current store pass 1.
    if (version) config.Write("registry_version", version);
    config.Flush();
  }
  bool store_has(const char *key) {
    // Opens the file anew on each call, so the answer reflects what is on disk and not what
    // another open store still holds in memory.
    wxFileConfig config("Vellmoor", wxEmptyString, wxString(dir) + "/settings.conf", wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    return config.HasEntry(key);
  }

  std::string dir;
};

TEST_F(SystemConfig, CurrentStoreKeepsUuidAndRunsNoMigration) {
  // The id has 34 characters and is cut to 33, losing the last 9. With version 1 in the store the
  // old reminder entry is neither read nor removed, so the value stays 0.
  seed_store({{"uuid", "abcdefabcdefabcdefabcdefabcdefab99"}, {"main_voting_reminders", "1"}}, 1);
  load_system_config();
  EXPECT_STREQ(system_config().installation_id, "abcdefabcdefabcdefabcdefabcdefab9");
  EXPECT_EQ(system_config().voting_reminders, 0);
  EXPECT_TRUE(store_has("main_voting_reminders"));
}

// What happened to settings.conf in dir while f ran, from inotify: "deleted"
// and "replaced" (a rename onto it), in order.
template <typename F>
std::vector<std::string> settings_file_events(const std::string &dir, F &&f) {
  std::vector<std::string> events;
  // Non-blocking, so that the read loop below ends with an error once the queue is empty instead
  // of waiting for more events.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // The directory is watched, not the file: a rename puts a different file under the name, and a
  // watch on the old file would not follow it. If the watch cannot be set, f still runs and the
  // returned text makes the caller's comparison fail. Writing the file in place gives neither
  // event, so the list would be empty.
  if (watch < 0 || inotify_add_watch(watch, dir.c_str(), IN_DELETE | IN_MOVED_TO) < 0) {
    events.push_back("no inotify");
    f();
    return events;
  }
  f();
  // The buffer is read through inotify_event pointers and so needs that type's alignment.
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char *p = buffer; p < buffer + n;) {
      const inotify_event *e = (const inotify_event *)p;
      // Temporary files in the same directory raise events too, so only those for the settings
      // file are kept.
      if (e->len && std::string(e->name) == "settings.conf")
        events.push_back(e->mask & IN_DELETE ? "deleted" : "replaced");
      // Events vary in size: a fixed header is followed by len bytes of padded name.
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(watch);
  return events;
}

TEST_F(SystemConfig, TheSettingsFileIsOnlyEverReplacedNeverDeleted) {
  using events = std::vector<std::string>;
  // An old store: the load removes its entries and writes the current ones.
  seed_store({{"main_voting_reminders", "1"}, {"_curr_config", "Tom"}});
  // A single event means that removing the old entries and writing the new ones reach the disk in
  // one rename. A reader finds either the old file or the finished one, and two separate saves
  // would give two events.
  EXPECT_EQ(settings_file_events(dir, [] { load_system_config(); }), events{"replaced"});
  const std::string id = system_config().installation_id;
  ASSERT_FALSE(id.empty());
  EXPECT_NE(read_file(dir + "/settings.conf").find(id), std::string::npos);

  set_uuid("0123456789abcdef0123456789abcdef7");
  EXPECT_EQ(settings_file_events(dir, [] { save_system_config(); }), events{"replaced"});
  EXPECT_NE(read_file(dir + "/settings.conf").find("0123456789abcdef0123456789abcdef7"), std::string::npos);

  // From the saver's thread: written once, by the saver alone.
  set_uuid("fedcba9876543210fedcba9876543210f");
  EXPECT_EQ(settings_file_events(dir,
                                 [] {
                                   // Waiting inside the watched function matters: the saver writes
                                   // on its own thread, and an event raised after the queue was
                                   // drained would be missed.
                                   background_file_saver saver;
                                   save_system_config(saver);
                                   saver.wait_until_idle();
                                 }),
            events{"replaced"});
  EXPECT_NE(read_file(dir + "/settings.conf").find("fedcba9876543210fedcba9876543210f"), std::string::npos);
}

TEST_F(SystemConfig, StartingRemovesTheTemporaryFilesOfUnfinishedSaves) {
  ASSERT_EQ(mkdir((dir + "/char_configs").c_str(), 0700), 0);
  // To be removed, a file needs a leading dot, ".tmp-" with exactly six characters at the end, and
  // enough age. The table breaks one condition at a time and covers both the main directory and
  // char_configs.
  const struct {
    std::string name;
    bool old;
    bool removed;
  } files[] = {
      {"/.vellmoor.cfg.tmp-a1B2c3", true, true},
      {"/char_configs/.Ann.cfg.tmp-Zz0099", true, true},
      {"/char_configs/.Bo.cfg.tmp-qwerty", false, false},  // may be another client's save
      {"/char_configs/Ann.cfg", true, false},
      {"/.notes.tmp-abc", true, false},                       // not six characters
      {"/.hidden.tmp-abcdef.bak", true, false},
      {"/char_configs/Cy.cfg.tmp-abcdef", true, false},       // no leading dot
  };
  const time_t two_minutes_ago = time(nullptr) - 120;
  for (const auto &f : files) {
    write_file(dir + f.name, "x");
    if (f.old) {
      // Both access and modification time go back 120 seconds. This has to follow write_file(),
      // since writing sets the modification time to now.
      const struct timeval times[2] = {{two_minutes_ago, 0}, {two_minutes_ago, 0}};
      ASSERT_EQ(utimes((dir + f.name).c_str(), times), 0);
    }
  }
  load_system_config();
  for (const auto &f : files) EXPECT_EQ(file_exists(dir + f.name), !f.removed) << f.name;
}

TEST_F(SystemConfig, OldStoreIsMigratedOnce) {
  // There is no version entry, so the load takes over the voting values, removes the old entries
  // along with the pf001 ones, and writes the version that stops a later load from migrating
  // again.
  seed_store({{"main_voting_reminders", "1"},
              {"main_last_voting_time", "12345"},
              {"_curr_config", "Tom"},
              {"pf001_name", "Tom"},
              {"pf001_font_size", "12"}});
  load_system_config();
  EXPECT_EQ(system_config().voting_reminders, 1);
  EXPECT_EQ(system_config().last_voting_time, 12345);
  for (const char *old : {"main_voting_reminders", "main_last_voting_time", "_curr_config", "pf001_name",
                          "pf001_font_size"})
    EXPECT_FALSE(store_has(old)) << old;
  EXPECT_TRUE(store_has("registry_version"));
  EXPECT_TRUE(store_has("uuid"));
  // The old store held no id, so one is generated: 32 characters starting with DFLT, which fits
  // within the 33 that are kept.
  EXPECT_EQ(strncmp(system_config().installation_id, "DFLT", 4), 0);
  EXPECT_EQ(strlen(system_config().installation_id), 32u);
}

TEST_F(SystemConfig, BadDeclarationIgnoresWholeFileButKeepsStoreUuid) {
  seed_store({{"uuid", "fromthestore"}}, 1);
  // Without an XML declaration the whole file is ignored, so its 1 for the reminders is not taken.
  // The id is unaffected because it comes from settings.conf.
  write_file(dir + "/vellmoor.cfg",
             "<system_config_list>\n  <voting_reminders>1</voting_reminders>\n</system_config_list>\n");
  load_system_config();
  EXPECT_STREQ(system_config().installation_id, "fromthestore");
  EXPECT_EQ(system_config().voting_reminders, 0);
}

TEST_F(SystemConfig, SaveDropsObsoleteElementsAndRoundTrips) {
  // Known settings are mixed with obsolete elements, an unknown nested one and a second list, none
  // of which may keep the known values from being read.
  write_file(dir + "/vellmoor.cfg",
             "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
             "<system_config_list>\n"
             "  <BOOTLOADER_VERSION>2</BOOTLOADER_VERSION>\n"
             "  <autoupdate_executable1_state>1</autoupdate_executable1_state>\n"
             "  <system_audio_enable>0</system_audio_enable>\n"
             "  <vote_menu3_name>Top &amp; Best</vote_menu3_name>\n"
             "  <voting_reminders>1</voting_reminders>\n"
             "  <mystery><deep>1</deep></mystery>\n"
             "</system_config_list>\n"
             "<other_list><x>1</x></other_list>\n");
  write_file(dir + "/sound_version.cfg", "old");
  write_file(dir + "/bootname.txt", "old");
  load_system_config();
  // This value ends up in SConfig, not in system_config(), although it is read from the same file.
  EXPECT_EQ(SConfig::instance().GetSystemAudio(), 0);
  EXPECT_EQ(system_config().voting_reminders, 1);
  EXPECT_EQ(system_config().vote_name[3], "Top & Best");
  EXPECT_FALSE(file_exists(dir + "/sound_version.cfg"));
  EXPECT_FALSE(file_exists(dir + "/bootname.txt"));

  save_system_config();
  std::string saved = read_file(dir + "/vellmoor.cfg");
  EXPECT_EQ(saved.find("bootloader"), std::string::npos);
  EXPECT_EQ(saved.find("autoupdate"), std::string::npos);
  EXPECT_NE(saved.find("  <system_audio_enable>0</system_audio_enable>\n"), std::string::npos);
  // The ampersand, decoded on load, must be escaped again on save. A URL that was never set is
  // written as an empty element right after its name.
  EXPECT_NE(saved.find("  <vote_menu3_name>Top &amp; Best</vote_menu3_name>\n  <vote_menu3_url></vote_menu3_url>\n"),
            std::string::npos);
  // The declaration with its newline is 44 characters, and the closing tag with two newlines is
  // 23.
  EXPECT_EQ(saved.substr(0, 44), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
  EXPECT_EQ(saved.substr(saved.size() - 23), "</system_config_list>\n\n");
  // SConfig::instance() is shared by the whole process, so later tests must not inherit the 0
  // loaded above.
  SConfig::instance().SetSystemAudio(1);
}

TEST_F(SystemConfig, UuidRecords) {
  std::string forty(40, 'u');
  set_uuid(forty.c_str());
  // An id of 40 characters is cut to the 33 that are kept.
  EXPECT_EQ(std::string(system_config().installation_id), std::string(33, 'u'));
  EXPECT_GT(system_config().uuid_create_time, 0);
  EXPECT_FALSE(store_has("uuid"));  // the session's tick saves it
  save_system_config();
  EXPECT_TRUE(file_exists(dir + "/vellmoor.cfg"));
  EXPECT_TRUE(store_has("uuid"));

  reset_system_config_for_tests();
  // The earlier save left this file behind. It is removed so that the last check can tell whether
  // set_uuid() wrote it again.
  std::remove((dir + "/vellmoor.cfg").c_str());
  set_uuid("");
  EXPECT_EQ(strncmp(system_config().installation_id, "DFLT", 4), 0);
  EXPECT_FALSE(file_exists(dir + "/vellmoor.cfg"));
}

// The id the server gives is the id sent after the next start, whatever its length.
TEST_F(SystemConfig, ServerIdOf33CharactersSurvivesARestart) {
  // Exactly 33 characters, the longest id kept whole. After the reset only the files can supply
  // it, so a loss of one character in either direction would show.
  const std::string id = "S23456789012345678901234567890123";
  set_uuid(id.c_str());
  save_system_config();
  reset_system_config_for_tests();
  load_system_config();
  EXPECT_EQ(std::string(system_config().installation_id), id);
}

// A blank or a control character would split the identification line.
TEST_F(SystemConfig, IdsWithBlanksOrControlCharactersAreRefused) {
  std::string log = skiff_test::capture_debug_log();
  set_uuid("GOODID");
  // Besides the blank and the ASCII control characters, the list has DEL (0x7f) and 0xe9, a byte
  // outside ASCII. A refused id leaves the previous one in force and does not clear it.
  for (const char *bad : {"BAD\nID", "BAD ID", "BAD\tID", "BAD\rID", "BAD\x7fID", "BAD\xe9ID"}) {
    set_uuid(bad);
    EXPECT_STREQ(system_config().installation_id, "GOODID") << bad;
  }
  brel_client_debug_logfile_close();
  EXPECT_NE(read_file(log).find("Warning in set_uuid(), refused an id holding a blank or control character.\n"),
            std::string::npos);

  // One stored by an older client is replaced by a fresh id on load.
  seed_store({{"uuid", "OLD\nID"}}, 1);
  reset_system_config_for_tests();
  load_system_config();
  EXPECT_EQ(strncmp(system_config().installation_id, "DFLT", 4), 0);
}

TEST_F(SystemConfig, IntegerEntriesMustBeWholeNumbers) {
  seed_store({{"main_a", "12"}, {"main_b", "12x"}, {"main_c", ""}, {"main_d", "-7"}});
  // Opened after seeding, so that it sees the entries. Section and name are joined with an
  // underscore: "main" and "a" read main_a.
  std::unique_ptr<settings_store> store = open_settings_store();
  int value = 99;
  EXPECT_EQ(config_read_int(store.get(), "main", "a", &value), 1);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(config_read_int(store.get(), "main", "b", &value), 0);
  EXPECT_EQ(config_read_int(store.get(), "main", "c", &value), 0);
  EXPECT_EQ(config_read_int(store.get(), "main", "missing", &value), 0);
  EXPECT_EQ(config_read_int(store.get(), "main", "d", &value), 1);
  EXPECT_EQ(value, -7);
  // A null section is refused with 0, the same result that a failed read gives.
  EXPECT_EQ(config_write_int(store.get(), nullptr, "x", 1), 0);
  EXPECT_EQ(config_write_int(store.get(), "main", "x", 42), 1);
  EXPECT_EQ(config_read_int(store.get(), "main", "x", &value), 1);
  EXPECT_EQ(value, 42);
}

}  // namespace
