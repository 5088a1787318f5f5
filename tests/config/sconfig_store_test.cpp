// The list of character configs: lookup, creation, switching characters, loading
// from the character directory or the old place, and names that must never
// reach the file system.
#include <gtest/gtest.h>

#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>

#include "support/config_directory.h"
#include "support/debug_log.h"
#include "config/char_cfg_file.h"
#include "config/sconfig.h"
#include "sconfig_recorder.h"
#include "support/test_env.h"

namespace {

// A fresh, empty config directory inside the sandbox.
std::string fresh_config_dir() {
  // The environment variable has to be in place before the set-up call, because that call settles
  // the directory which get_config_directory() then returns.
  std::string base = skiff_test::make_temp_dir("xdg");
  setenv("XDG_CONFIG_HOME", base.c_str(), 1);
  reset_config_directory_for_tests();
  brel_client_set_up_config_directory("Vellmoor");
  return get_config_directory();
}

// The name goes in unescaped, so callers must pass names without markup characters. Tests also
// compare a file with this exact text to show that it was not rewritten.
std::string char_file_text(const std::string &name, int automap_size) {
  return "<single_config>\n  <name>" + name + "</name>\n  <automap_size>" + std::to_string(automap_size) +
         "</automap_size>\n</single_config>\n";
}

// Every file below dir, as paths relative to it.
void list_files(const std::string &dir, const std::string &prefix, std::set<std::string> &out) {
  // A directory that cannot be opened adds nothing to the set.
  DIR *d = opendir(dir.c_str());
  if (!d) return;
  while (dirent *entry = readdir(d)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    // lstat() does not follow symbolic links, so a link to a directory is listed as a file and
    // cannot send the recursion in circles. Directories themselves are not listed, so an empty one
    // leaves no trace in the set.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      list_files(path, prefix + name + "/", out);
    else
      out.insert(prefix + name);
  }
  closedir(d);
}

// The named record lands at index 0 and the unnamed one at index 1. Looking up a null or empty
// name gives the unnamed record, while a name differing in case or by a trailing blank finds
// nothing.
TEST(SConfigStore, FindIsExactAndAddReplacesInPlace) {
  SConfig store;
  char_cfg a;
  a.name = "Ann";
  char_cfg *stored = store.add(a);
  EXPECT_NE(stored, &a);
  store.add(char_cfg());  // unnamed
  EXPECT_EQ(store.find("Ann"), stored);
  EXPECT_EQ(store.find("ann"), nullptr);
  EXPECT_EQ(store.find("Ann "), nullptr);
  EXPECT_EQ(store.find(nullptr), store.config_at(1));
  EXPECT_EQ(store.find(""), store.config_at(1));

  // The caller's record is changed after it was added, so the stored copy still shows 11. Adding
  // it again overwrites the record of the same name at its old address, so pointers handed out
  // earlier stay good and the count stays 2.
  a.options[OPT_AUTOMAP_SIZE] = 99;
  a.popup_windows.push_back(popup_window_geometry());
  EXPECT_EQ(stored->get(OPT_AUTOMAP_SIZE), 11);  // a copy was stored
  EXPECT_EQ(store.add(a), stored);
  EXPECT_EQ(store.config_count(), 2);
  EXPECT_EQ(store.config_at(0), stored);
  EXPECT_EQ(stored->get(OPT_AUTOMAP_SIZE), 99);
  EXPECT_EQ(stored->popup_windows.size(), 1u);
}

TEST(SConfigStore, NewCharactersTakeTheBlankConfigThenCopiesOfTheCurrentOne) {
  fresh_config_dir();
  SConfig store;
  recording_listener listener;
  store.set_listener(&listener);
  store.setup_default_config("");
  char_cfg *blank = store.current();
  ASSERT_NE(blank, nullptr);
  store.set_automap_size(77);
  popup_window_geometry popup;
  popup.set_name("chat");
  store.set_popup_window(popup);
  // Empties the recorder, so that the next take() holds only what select_character() caused.
  listener.take();

  // The first named character takes over the unnamed record: the pointer stays the same, only the
  // name is filled in, and the 77 set before the login is kept.
  store.select_character("Ann");
  EXPECT_EQ(store.current(), blank);
  EXPECT_EQ(blank->name, "Ann");
  EXPECT_EQ(store.get_automap_size(), 77);
  std::vector<std::string> calls = listener.take();
  // sync_theme_menus, then sync_menus, then the fonts.
  ASSERT_GT(calls.size(), 6u);
  // Only the first six calls and the last one are pinned down. The size check above keeps begin()
  // + 6 inside the vector and the font call apart from those six.
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6),
            (std::vector<std::string>{"check 51 1", "check 36 1", "check 57 1", "theme", "status", "check 9 1"}));
  EXPECT_EQ(calls.back().rfind("fonts ", 0), 0u);

  // A second new name gets its own record, copied from Ann's with the 77 and the popup window.
  // Setting 5 afterwards must change Bo alone, which shows that the two records share no option
  // values.
  store.select_character("Bo");
  char_cfg *bo = store.current();
  EXPECT_NE(bo, blank);
  EXPECT_EQ(bo->name, "Bo");
  EXPECT_EQ(bo->get(OPT_AUTOMAP_SIZE), 77);
  EXPECT_EQ(bo->popup_windows.size(), 1u);
  store.set_automap_size(5);
  EXPECT_EQ(blank->get(OPT_AUTOMAP_SIZE), 77);
  EXPECT_EQ(store.config_count(), 2);

  // A name already in the list is switched to, not copied again, so the old pointer comes back.
  store.select_character("Ann");
  EXPECT_EQ(store.current(), blank);

  // Without any current config a new default record is made.
  SConfig empty;
  char_cfg *made = empty.create_new_config("Cy", nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->get(OPT_AUTOMAP_SIZE), 11);
}

TEST(SConfigStore, SetupUsesThePreviousCharacterOrAFreshDefault) {
  std::string dir = fresh_config_dir();
  mkdir((dir + "/char_configs").c_str(), 0700);
  skiff_test::write_file(dir + "/char_configs/Ann.cfg", char_file_text("Ann", 30));

  SConfig store;
  store.setup_default_config("Ann");
  ASSERT_NE(store.current(), nullptr);
  EXPECT_EQ(store.current()->name, "Ann");
  EXPECT_EQ(store.get_automap_size(), 30);

  // A previous character without a file leaves the store with an unnamed default record, not with
  // a null current one.
  SConfig missing;
  missing.setup_default_config("Nobody");
  ASSERT_NE(missing.current(), nullptr);
  EXPECT_EQ(missing.current()->name, "");

  // The default record replaces an unnamed one already in the list.
  SConfig twice;
  // The 3 marks the first default record. Seeing 11 after the second set-up, with the count still
  // 1, shows that its values were reset and no second unnamed record was added.
  twice.setup_default_config("");
  twice.current()->options[OPT_AUTOMAP_SIZE] = 3;
  twice.setup_default_config(nullptr);
  EXPECT_EQ(twice.config_count(), 1);
  EXPECT_EQ(twice.get_automap_size(), 11);
}

// The file name matches but the record inside says ANN, and the record's own name decides. The
// load therefore gives null, and selecting Ann names the blank record, with 11 instead of the
// file's 30.
TEST(SConfigStore, AFileForADifferentlyCasedNameIsIgnored) {
  std::string dir = fresh_config_dir();
  mkdir((dir + "/char_configs").c_str(), 0700);
  skiff_test::write_file(dir + "/char_configs/Ann.cfg", char_file_text("ANN", 30));
  SConfig store;
  store.setup_default_config("");
  EXPECT_EQ(store.get_or_load("Ann"), nullptr);
  store.select_character("Ann");
  EXPECT_EQ(store.current()->name, "Ann");
  EXPECT_EQ(store.get_automap_size(), 11);
}

// The character directory does not exist yet, so the move has to create it. The old file may go
// only once its settings are in the new place.
TEST(SConfigStore, OldStyleFileMovesIntoTheCharacterDirectory) {
  std::string dir = fresh_config_dir();
  std::string old_path = dir + "/Ann.cfg";
  skiff_test::write_file(old_path, char_file_text("Ann", 30));
  std::string log = skiff_test::capture_debug_log();
  SConfig store;
  char_cfg *ann = store.get_or_load("Ann");
  brel_client_debug_logfile_close();
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->get(OPT_AUTOMAP_SIZE), 30);
  EXPECT_FALSE(skiff_test::file_exists(old_path));
  EXPECT_NE(skiff_test::read_file(dir + "/char_configs/Ann.cfg").find("<automap_size>30</automap_size>"),
            std::string::npos);
  EXPECT_NE(skiff_test::read_file(log).find("SConfig::get_or_load() - got old style per-char config file '" +
                                            old_path + "'.\n"),
            std::string::npos);
  // The second call is answered from the list: it gives the same record, not a freshly loaded one.
  EXPECT_EQ(store.get_or_load("Ann"), ann);
}

TEST(SConfigStore, OldStyleFileStaysWhenTheNewOneCannotBeWritten) {
  std::string dir = fresh_config_dir();
  std::string old_path = dir + "/Ann.cfg";
  skiff_test::write_file(old_path, char_file_text("Ann", 30));
  // A plain file under the directory's name makes both creating the directory and writing below it
  // fail, whatever rights the test runs with. The settings must still load, and the old file, now
  // their only copy on disk, must stay unchanged.
  skiff_test::write_file(dir + "/char_configs", "a file where the directory should be");
  SConfig store;
  char_cfg *ann = store.get_or_load("Ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->get(OPT_AUTOMAP_SIZE), 30);
  EXPECT_EQ(skiff_test::read_file(old_path), char_file_text("Ann", 30));
}

TEST(SConfigStore, OnlyTheNamedRecordOfAFileIsTaken) {
  std::string dir = fresh_config_dir();
  mkdir((dir + "/char_configs").c_str(), 0700);
  // Two records must be passed over: one nested in another element, and one for Bo. The nested Ann
  // has no automap size, so taking it would not give the 31 of the last record.
  skiff_test::write_file(dir + "/char_configs/Ann.cfg",
                         "<other><single_config><name>Ann</name></single_config></other>\n" +
                             char_file_text("Bo", 1) + char_file_text("Ann", 31));
  SConfig store;
  char_cfg *ann = store.get_or_load("Ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->get(OPT_AUTOMAP_SIZE), 31);
  EXPECT_EQ(store.config_count(), 1);
  EXPECT_EQ(store.find("Bo"), nullptr);
}

TEST(SConfigStore, SaveAllWritesEveryNamedRecordButNotTheBlankOne) {
  std::string dir = fresh_config_dir();
  SConfig store;
  store.setup_default_config("");
  // One local record can serve for both names because add() stores a copy. Comparing the whole set
  // of files also catches a file for the unnamed record or a leftover temporary one.
  char_cfg named;
  named.name = "Ann";
  store.add(named);
  named.name = "Bo";
  store.add(named);
  store.save_all_char_configs();
  std::set<std::string> files;
  list_files(dir, "", files);
  EXPECT_EQ(files, (std::set<std::string>{"char_configs/Ann.cfg", "char_configs/Bo.cfg"}));
}

TEST(SConfigStore, NamesThatAreNotPlainFileNamesNeverTouchTheDisk) {
  std::string dir = fresh_config_dir();
  // This relies on dir having no slash at its end; with one, parent would be dir itself and files
  // written beside it would go unseen.
  std::string parent = dir.substr(0, dir.rfind('/'));
  mkdir((dir + "/char_configs").c_str(), 0700);
  mkdir((dir + "/char_configs/sub").c_str(), 0700);
  mkdir((dir + "/sub").c_str(), 0700);
  // Files where each unsafe name would lead, each holding a valid record for that name.
  struct planted {
    const char *name;
    std::string path;
  };
  // Each path is the name plus ".cfg", resolved from the config directory or from char_configs, so
  // ".." becomes "...cfg". The evil2 file lies above parent and is missing from the listings, so
  // only the content check in the loop covers it.
  const planted files[] = {
      {"../evil", parent + "/evil.cfg"},
      {"../../evil2", parent + "/../evil2.cfg"},
      {"sub/x", dir + "/sub/x.cfg"},
      {"sub/y", dir + "/char_configs/sub/y.cfg"},
      {"sub\\z", dir + "/sub\\z.cfg"},
      {"c:w", dir + "/c:w.cfg"},
      {"..", dir + "/...cfg"},
      {".", dir + "/..cfg"},
  };
  for (const planted &p : files) skiff_test::write_file(p.path, char_file_text(p.name, 55));
  std::set<std::string> before;
  list_files(parent, "", before);

  for (const planted &p : files) {
    // A new store for each name keeps a record made for one name from answering the lookup of the
    // next.
    SConfig store;
    store.setup_default_config("");
    EXPECT_EQ(store.get_or_load(p.name), nullptr) << p.name;
    store.select_character(p.name);
    ASSERT_NE(store.current(), nullptr);
    EXPECT_EQ(store.current()->name, p.name);  // kept in memory for the run
    // The planted files hold 55, so 11 shows that the values came from the default record.
    EXPECT_EQ(store.get_automap_size(), 11) << p.name;
    EXPECT_EQ(store.save_char_config(*store.current()), 0) << p.name;
    store.save_all_char_configs();
    // The listings compare names only; this comparison catches a planted file that was overwritten
    // in place.
    EXPECT_EQ(skiff_test::read_file(p.path), char_file_text(p.name, 55)) << p.name;
  }
  std::set<std::string> after;
  list_files(parent, "", after);
  EXPECT_EQ(after, before);
}

TEST(SConfigStore, FileNameRule) {
  // Dots are refused only when the whole name is "." or "..", so "..." and ".hidden" pass.
  // Backslash and colon are refused although they are ordinary file name characters on this
  // platform.
  const char *usable[] = {"Ann", "a.b", "...", ".hidden", "Ann&Bo", "x y"};
  const char *unusable[] = {"", ".", "..", "a/b", "/abs", "a\\b", "c:", "../up"};
  for (const char *name : usable) EXPECT_TRUE(is_usable_char_config_name(name)) << name;
  for (const char *name : unusable) EXPECT_FALSE(is_usable_char_config_name(name)) << name;
  EXPECT_FALSE(is_usable_char_config_name(nullptr));
}

}  // namespace
