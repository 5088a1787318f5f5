// The list of character configs: lookup, loading, creation, switching and saving.
#include "config/sconfig.h"

#include <cstring>
#include <unistd.h>

#include "support/config_directory.h"
#include "support/debug_log.h"
#include "config/brel_xml_reader.h"
#include "config/brel_xml_writer.h"
#include "config/char_cfg_file.h"
#include "support/file_helpers.h"
#include "support/file_replacement.h"
#include "support/string_helpers.h"

// The store is built at the first call and the same object is returned ever after.
SConfig &SConfig::instance() {
  static SConfig store;
  return store;
}

SConfig::SConfig() = default;
SConfig::~SConfig() = default;

// A null name is looked up as the empty name, which finds the unnamed default record if there is
// one. The list keeps ownership of the record returned.
char_cfg *SConfig::find(const char *name) {
  if (!name) name = "";
  for (const std::unique_ptr<char_cfg> &record : configs_)
    if (record->name == name) return record.get();
  return nullptr;
}

// Only the fonts are set here; the other fields keep what char_cfg gives a new record.
char_cfg SConfig::make_default_config() const {
  char_cfg record;
  record.font = main_font_in_force_;
  record.font_size = main_size_in_force_;
  record.button_font = button_font_in_force_;
  record.button_font_size = button_size_in_force_;
  return record;
}

// Keeps names unique in the list. An existing record is overwritten where it stands, so pointers
// to it, such as current_char_cfg_, stay valid and see the new values.
char_cfg *SConfig::add(const char_cfg &record) {
  char_cfg *existing = find(record.name.c_str());
  if (existing) {
    if (get_debug_level() > 2) debug_print("SConfig::add(), replacing config for %s.\n", record.name.c_str());
    *existing = record;
    return existing;
  }
  // The vector holds pointers, so when it grows the records themselves do not move.
  configs_.push_back(std::make_unique<char_cfg>(record));
  return configs_.back().get();
}

// Looks in the list first, then for an old-style file directly in the config directory, then in
// char_configs. If both files exist the old-style one is read, and saving it replaces the other.
char_cfg *SConfig::get_or_load(const char *name) {
  if (!name) name = "";
  char_cfg *found = find(name);
  if (found) return found;
  if (get_debug_level() > 1) debug_print("SConfig::get_or_load() - trying load of config '%s'.\n", name);
  const char *config_dir = get_config_directory();
  // The name becomes part of a path below, so it has to pass this check before any path is built.
  if (!config_dir || !is_usable_char_config_name(name)) {
    if (get_debug_level() > 1) debug_print("SConfig::get_or_load() - no config file for '%s'.\n", name);
    return nullptr;
  }
  std::string old_path = std::string(config_dir) + "/" + name + ".cfg";
  bool old_style = false;
  FILE *file = fopen(old_path.c_str(), "rbe");
  if (file) {
    old_style = true;
    if (get_debug_level() > 0)
      debug_print("SConfig::get_or_load() - got old style per-char config file '%s'.\n", old_path.c_str());
  } else {
    std::string path = std::string(config_dir) + "/char_configs/" + name + ".cfg";
    file = fopen(path.c_str(), "rbe");
    if (!file) {
      if (get_debug_level() > 1) debug_print("SConfig::get_or_load() - no config file for '%s'.\n", path.c_str());
      return nullptr;
    }
  }
  // The loader returns nothing; it adds a record only if the name inside the file matches. The
  // second find therefore tells whether the load worked, and may give null.
  load_char_config_file(file, name);
  fclose(file);
  found = find(name);
  // The old-style file goes only once its contents are safely in the new place.
  if (found && old_style && save_char_config(*found)) unlink(old_path.c_str());
  if (get_debug_level() > 1) debug_print("SConfig::get_or_load() - load of config '%s' success.\n", name);
  return found;
}

// Top-level elements other than single_config are skipped with their contents. If several carry
// the expected name, the last one wins, because add() replaces the earlier record.
void SConfig::load_char_config_file(FILE *file, const char *expected_name) {
  brel_xml_file_reader reader(file);
  char tag[1000];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "single_config"))
      load_xml_single_system_config(reader, expected_name);
    else
      reader.skip_data();
  }
}

char_cfg *SConfig::load_xml_single_system_config(brel_xml_reader &reader, const char *expected_name) {
  // Starting from the defaults means that an element missing from the file leaves a usable value.
  // The reader does not validate, so validate() has to follow it and come before the record is
  // stored.
  char_cfg record = make_default_config();
  read_char_cfg_children(reader, record);
  record.validate();
  if (record.name.empty()) {
    if (get_debug_level() > 0)
      debug_print("Error in SConfig::load_xml_single_system_config(), missing name for loaded config.  Ignoring.\n");
    return nullptr;
  }
  // A file opened for one character cannot load or overwrite the record of another. A null
  // expected_name accepts any name that is not empty.
  if (expected_name && record.name != expected_name) {
    if (get_debug_level() > 0)
      debug_print("Error in SConfig::load_xml_single_system_config(), got bad name '%s' for loaded config '%s'.\n",
                  record.name.c_str(), expected_name);
    return nullptr;
  }
  char_cfg *stored = add(record);
  if (get_debug_level() > 2) {
    debug_print("SConfig::load_xml_single_system_config() - Font size %d, '%s'.\n", stored->font_size,
                stored->font.c_str());
    debug_print("SConfig::load_xml_single_system_config() - Button font size %d, '%s'.\n", stored->button_font_size,
                stored->button_font.c_str());
  }
  return stored;
}

char_cfg *SConfig::create_new_config(const char *name, char_cfg *old) {
  if (!name) name = "";
  if (!old) {
    if (get_debug_level() > 0) debug_print("Error in SConfig::create_new_config(), NULL old config?  Creating new.\n");
    return add(make_default_config());
  }
  // The blank record is renamed in place, so settings made before a character was known go to that
  // character. This bypasses add() and its check for duplicates; select_character gets here only
  // after get_or_load found no record of that name.
  if (old->name.empty()) {
    if (get_debug_level() > 2)
      debug_print("SConfig::create_new_config() - attaching name '%s' to current blank config.\n", name);
    old->name = name;
    return old;
  }
  if (get_debug_level() > 2)
    debug_print("SConfig::create_new_config() - making a copy of current config '%s' to create config '%s'.\n",
                old->name.c_str(), name);
  // The name is changed on a copy, so old keeps its own name and stays in the list.
  char_cfg copy = *old;
  copy.name = name;
  return add(copy);
}

void SConfig::setup_default_config(const char *previous_name) {
  if (previous_name && *previous_name) {
    if (get_debug_level() > 2)
      debug_print("SConfig::setup_default_config() - trying to use previous config '%s'.\n", previous_name);
    // This is null when the load fails, and the default record below then takes its place.
    current_char_cfg_ = get_or_load(previous_name);
    if (current_char_cfg_) return;
    if (get_debug_level() > 2)
      debug_print("SConfig::setup_default_config() - unable to load or find previous config, using default.\n");
  } else if (get_debug_level() > 2) {
    debug_print("SConfig::setup_default_config() - no previous config specified, using default.\n");
  }
  current_char_cfg_ = add(make_default_config());
}

// A character without a record or file inherits the settings of the current one through
// create_new_config. The current record is switched before the menu and font calls, which are not
// told which record to use.
void SConfig::select_character(const char *name) {
  char_cfg *record = get_or_load(name);
  if (!record) record = create_new_config(name, current_char_cfg_);
  current_char_cfg_ = record;
  sync_theme_menus();
  sync_menus();
  apply_font();
}

// Builds the path and the XML text in memory and does not write the file, though it does create
// the folder. On failure file is left untouched.
bool SConfig::char_config_file(const char_cfg &record, file_replacement *file) const {
  const char *name = record.name.c_str();
  if (!is_usable_char_config_name(name)) {
    if (get_debug_level() > 1) debug_print("SConfig::save_char_config() - '%s' is not a usable file name.\n", name);
    return false;
  }
  const char *config_dir = get_config_directory();
  std::string dir = std::string(config_dir ? config_dir : "") + "/char_configs";
  // The null test comes first, so without a config directory no folder is created from the
  // incomplete path. Mode 0700 gives access to the owner only.
  if (!config_dir || !brel_create_and_check_writeable_directory(dir.c_str(), 0700, nullptr)) {
    if (get_debug_level() > 1) debug_print("Unable to create directory for config file '%s'.\n", dir.c_str());
    return false;
  }
  brel_xml_string_writer writer;
  write_char_cfg(writer, record);
  file->path = dir + "/" + name + ".cfg";
  file->contents = writer.text();
  file->failure_message = "Unable to save config file '%s'.";
  return true;
}

// The write is attempted only when the file could be built. get_or_load deletes the old-style file
// on the strength of this result.
int SConfig::save_char_config(const char_cfg &record) {
  file_replacement file;
  return char_config_file(record, &file) && replace_file_now(file) ? 1 : 0;
}

void SConfig::char_config_files(std::vector<file_replacement> *files) const {
  for (const std::unique_ptr<char_cfg> &record : configs_) {
    // A fresh object for each record, since the previous one has been moved into the list. A
    // record whose file cannot be built is left out and the others still follow.
    file_replacement file;
    if (!record->name.empty() && char_config_file(*record, &file)) files->push_back(std::move(file));
  }
}

// All texts are built before the first file is replaced, and one failed write does not stop the
// rest.
void SConfig::save_all_char_configs() {
  std::vector<file_replacement> files;
  char_config_files(&files);
  for (const file_replacement &file : files) replace_file_now(file);
}
