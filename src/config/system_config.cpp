/*
 * Loads and saves the system-level values in two places: the settings store holds the installation
 * id, its creation time and a format version, while vellmoor.cfg holds the current configuration's
 * name, the audio switch and the voting data. Both halves work on the one object behind values();
 * the character configurations and the audio switch belong to SConfig. On load the store comes
 * first, so voting values imported from an old store give way to those in the file. On save the
 * store is followed by the character files and then vellmoor.cfg, written at once or handed to a
 * background saver.
 */
#include "config/system_config.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "support/config_directory.h"
#include "support/debug_log.h"
#include "config/brel_xml_reader.h"
#include "config/brel_xml_writer.h"
#include "config/fget_line.h"
#include "config/sconfig.h"
#include "support/brel_random.h"
#include "support/file_replacement.h"
#include "support/safe_file_writer.h"
#include "support/string_helpers.h"

namespace {

// While this is null, open_settings_store returns null, and loading and saving then skip the store
// half but still handle the files. The opener therefore has to be set before the first load.
settings_store_opener the_opener = nullptr;

// The object is created on first use, so it does not depend on the order in which static objects
// are initialised.
system_config_values &values() {
  static system_config_values v;
  return v;
}

// Gives an empty string when there is no configuration directory. A caller must test for that or
// check the directory first.
std::string config_path(const char *file_name) {
  const char *dir = get_config_directory();
  return dir ? std::string(dir) + "/" + file_name : std::string();
}

// vote_menu0_name ... vote_menu15_url, matched as words like every other name.
bool vote_menu_element(const char *tag, int *index, bool *is_name) {
  // The longest name, "vote_menu15_name", takes 16 characters and the terminator, well within the
  // buffer.
  char name[40];
  for (int i = 0; i < system_config_values::vote_menu_count; i++) {
    for (int kind = 0; kind < 2; kind++) {
      snprintf(name, sizeof name, kind == 0 ? "vote_menu%d_name" : "vote_menu%d_url", i);
      // The outputs are written only on a match: "vote_menu3_url" gives index 3 and is_name false.
      // A tag that matches none of the names leaves both as they were.
      if (word_equal(tag, name)) {
        *index = i;
        *is_name = kind == 0;
        return true;
      }
    }
  }
  return false;
}

// Reads into a local first, so an element without a readable number leaves the earlier value, for
// example one imported from the settings store.
void read_int_element(brel_xml_reader &reader, int *out) {
  int value;
  if (reader.read_data(&value)) *out = value;
}

// One system_config_list element whose opening tag was just read.
void read_system_config_list(brel_xml_reader &reader, std::string *current_name) {
  system_config_values &v = values();
  char tag[1000], text[1000];
  while (reader.read_tag(tag, sizeof tag)) {
    int index = -1;
    bool is_name = false;
    if (word_equal(tag, "curr_config")) {
      if (reader.read_data(text, sizeof text)) *current_name = text;
    } else if (word_equal(tag, "system_audio_enable")) {
      int audio;
      // Loading goes through store_system_audio; SetSystemAudio would start or stop the audio
      // output and call the windows.
      if (reader.read_data(&audio)) SConfig::instance().store_system_audio(audio);
    } else if (word_equal(tag, "bootloader_version")) {
      // The values of this element and of the two autoupdate elements are read only to move the
      // reader past them. They are not kept, and write_system_config_list does not write them.
      reader.read_data(text, sizeof text);
    } else if (word_equal(tag, "autoupdate_executable1_state") || word_equal(tag, "autoupdate_executable2_state")) {
      int ignored;
      reader.read_data(&ignored);
    } else if (word_equal(tag, "single_config")) {
      SConfig::instance().load_xml_single_system_config(reader, nullptr);
    } else if (word_equal(tag, "last_voting_time")) {
      read_int_element(reader, &v.last_voting_time);
    } else if (word_equal(tag, "last_voting_reminder_time")) {
      read_int_element(reader, &v.last_voting_reminder_time);
    } else if (word_equal(tag, "voting_reminders")) {
      read_int_element(reader, &v.voting_reminders);
    } else if (vote_menu_element(tag, &index, &is_name)) {
      // Name and url arrive as separate elements in either order, so each has its own flag. The
      // flag tells an entry that was present from one that was absent, which an empty string could
      // not.
      if (reader.read_data(text, sizeof text)) {
        (is_name ? v.vote_name : v.vote_url)[index] = text;
        (is_name ? v.vote_name_set : v.vote_url_set)[index] = true;
      }
    } else {
      // An unknown element is passed over and the list goes on. It is not remembered, so the next
      // save drops it from the file.
      reader.skip_data();
    }
  }
}

void write_system_config_list(brel_xml_writer &writer) {
  system_config_values &v = values();
  SConfig &store = SConfig::instance();
  writer.write_tag("system_config_list", 1);
  char_cfg *current = store.current();
  // Without a named current configuration the element is left out, and the next load hands
  // setup_default_config an empty name.
  if (current && !current->name.empty()) writer.write_data("curr_config", current->name.c_str());
  writer.write_data("system_audio_enable", store.GetSystemAudio());
  writer.write_data("last_voting_time", v.last_voting_time);
  writer.write_data("last_voting_reminder_time", v.last_voting_reminder_time);
  writer.write_data("voting_reminders", v.voting_reminders);
  for (int i = 0; i < system_config_values::vote_menu_count; i++) {
    // The name decides whether an entry is written at all; a url that has no name is left out with
    // it.
    if (!v.vote_name_set[i]) continue;
    char name[40];
    snprintf(name, sizeof name, "vote_menu%d_name", i);
    writer.write_data(name, v.vote_name[i].c_str());
    snprintf(name, sizeof name, "vote_menu%d_url", i);
    // Each name written is followed by its url element, empty when no url was set, so the entries
    // in the file always come in pairs.
    writer.write_data(name, v.vote_url_set[i] ? v.vote_url[i].c_str() : "");
  }
  writer.end_tag();
  writer.write_newline();
}

// Only puts the entries into the store and leaves making them durable to the caller, which either
// flushes or takes the file for a background thread.
void put_store_entries(settings_store &store) {
  system_config_values &v = values();
  store.write_text("uuid", v.installation_id);
  config_write_int(&store, "main", "uuid_create_time", v.uuid_create_time);
  // This is the number load_system_registry_config compares to decide whether the old-format
  // import is needed. It is written as a number because the load uses read_number.
  store.write_number("registry_version", 1);
}

void write_store_entries(settings_store &store) {
  put_store_entries(store);
  store.flush();
}

}  // namespace

void set_settings_store_opener(settings_store_opener opener) { the_opener = opener; }

std::unique_ptr<settings_store> open_settings_store() { return the_opener ? the_opener() : nullptr; }

// Returns 1 on success and 0 otherwise, and *out changes only on success. Callers count on this to
// keep their previous value.
int config_read_int(settings_store *store, const char *prefix, const char *name, int *out) {
  if (!name) {
    if (get_debug_level() > 0) debug_print("Error in config_read_int(), NULL name?\n");
    return 0;
  }
  if (!store || !out) return 0;
  // A null prefix gives a key that starts with the underscore: the name "x" becomes "_x".
  // config_write_int refuses a null prefix instead.
  std::string key = std::string(prefix ? prefix : "") + "_" + name;
  std::string text;
  // Empty text has to be refused here, because strtol would turn it into 0 with end at the
  // terminator and it would pass as a number.
  if (!store->read_text(key.c_str(), &text) || text.empty()) return 0;
  // strtol sets errno on overflow but does not clear it on success, so an older error would
  // otherwise make a good number fail.
  errno = 0;
  char *end = nullptr;
  long value = strtol(text.c_str(), &end, 10);
  // "12x" fails because end stops at the x. "3000000000" fits a 64-bit long without an error and
  // is stopped by the INT_MAX test; where long has 32 bits, errno catches it.
  if (errno != 0 || *end != 0 || value < INT_MIN || value > INT_MAX) return 0;
  *out = (int)value;
  return 1;
}

int config_write_int(settings_store *store, const char *prefix, const char *name, int value) {
  if (!name) {
    if (get_debug_level() > 0) debug_print("Error in config_write_int(), NULL name?\n");
    return 0;
  }
  if (!prefix) {
    if (get_debug_level() > 0) debug_print("Error in config_write_int(), NULL prefix?\n");
    return 0;
  }
  if (!store) return 0;
  std::string key = std::string(prefix) + "_" + name;
  // The number is stored as text because config_read_int reads text and parses it; write_number
  // would be a different kind of entry.
  return store->write_text(key.c_str(), std::to_string(value).c_str()) ? 1 : 0;
}

system_config_values &system_config() { return values(); }

void reset_system_config_for_tests() { values() = system_config_values(); }

// The id is sent inside the identification line: a blank would split it into
// words, a line feed into two lines.
bool installation_id_is_acceptable(const char *text) {
  // Reading the bytes as unsigned puts those from 128 up, such as the bytes of UTF-8 letters,
  // under the second test. An empty string passes, so callers check for that themselves.
  for (const unsigned char *c = (const unsigned char *)text; *c; c++)
    if (*c <= ' ' || *c >= 127) return false;
  return true;
}

// Makes a 32-character id: the four letters and 28 random hex digits. Unlike set_uuid it leaves
// the creation and voting times alone.
void create_default_uuid() {
  static const char hex[] = "0123456789abcdef";
  char id[33] = "DFLT";
  // The low four bits give an index from 0 to 15, one for each hex digit.
  for (int i = 4; i < 32; i++) id[i] = hex[program_random().next() & 15];
  id[32] = 0;
  safe_strcpy(values().installation_id, id, system_config_values::uuid_capacity);
  if (get_debug_level() > 2) debug_print("create_default_uuid() - created default uuid '%s'.\n", id);
}

void set_uuid(const char *text) {
  if (!text || !*text) {
    if (get_debug_level() > 0) debug_print("Error in set_uuid(), null string?\n");
    create_default_uuid();
    return;
  }
  if (!installation_id_is_acceptable(text)) {
    if (get_debug_level() > 0) debug_print("Warning in set_uuid(), refused an id holding a blank or control character.\n");
    // A refused id changes nothing: the previous id and all the times stay. A null or empty one,
    // by contrast, replaces the id with a fresh default.
    return;
  }
  system_config_values &v = values();
  safe_strcpy(v.installation_id, text, system_config_values::uuid_capacity);
  if (get_debug_level() > 2) debug_print("Changed uuid to '%s'.\n", v.installation_id);
  int now = (int)time(nullptr);
  // A new id restarts the voting bookkeeping too, with both voting times counting from the moment
  // of assignment.
  v.uuid_create_time = v.last_voting_reminder_time = v.last_voting_time = now;
}

void load_system_registry_config(settings_store &store) {
  system_config_values &v = values();
  if (get_debug_level() > 2) debug_print("load_system_registry_config()\n");
  std::string uuid;
  if (store.read_text("uuid", &uuid) && !uuid.empty() && !installation_id_is_acceptable(uuid.c_str())) {
    if (get_debug_level() > 0)
      debug_print("Warning in load_system_registry_config(), refused a stored id holding a blank or control character.\n");
    // Emptying the string sends a refused id down the same path as an absent one, where a default
    // is created.
    uuid.clear();
  }
  if (!uuid.empty()) {
    // The same length as set_uuid keeps, so the id the server gave survives a restart.
    snprintf(v.installation_id, sizeof v.installation_id, "%.33s", uuid.c_str());
    if (get_debug_level() > 2) debug_print("load_system_registry_config() - loaded uuid '%s'.\n", v.installation_id);
    config_read_int(&store, "main", "uuid_create_time", &v.uuid_create_time);
  } else {
    create_default_uuid();
  }
  long version = 0;
  if (!store.read_number("registry_version", &version)) version = 0;
  // Version 1 marks a store in the present format. What follows is the import of an older one, and
  // since it ends by writing version 1, it does not run again once that write has succeeded.
  if (version == 1) return;

  if (get_debug_level() > 2)
    debug_print("load_system_registry_config() - deleting and rewriting config with old version.\n");
  std::string current_name;
  // Old entries were stored under the prefix "main" or under an empty one. The second key is tried
  // only when the first is absent.
  bool found_current = store.read_text("main_curr_config", &current_name);
  if (found_current)
    store.remove_entry("main_curr_config");
  else if ((found_current = store.read_text("_curr_config", &current_name)))
    store.remove_entry("_curr_config");
  if (config_read_int(&store, "main", "last_voting_time", &v.last_voting_time)) store.remove_entry("main_last_voting_time");
  if (config_read_int(&store, "main", "last_voting_reminder_time", &v.last_voting_reminder_time))
    store.remove_entry("main_last_voting_reminder_time");
  if (config_read_int(&store, "main", "voting_reminders", &v.voting_reminders))
    store.remove_entry("main_voting_reminders");
  std::string old_name;
  if (found_current && store.read_text("pf001_name", &old_name) && get_debug_level() > 1)
    debug_print("Loading and deleting old style system config %d '%s'.\n", 1, old_name.c_str());
  // Everything worth keeping must be in memory by now, since this clears the whole store. Only the
  // id, its creation time and the version are written back; the imported voting values stay in
  // memory until vellmoor.cfg is saved.
  store.remove_all();
  write_store_entries(store);
}

void load_system_config_file() {
  const char *dir = get_config_directory();
  if (!dir) {
    if (get_debug_level() > 0) debug_print("Unable to load system config - no config file directory.\n");
    return;
  }
  unlink(config_path("sound_version.cfg").c_str());
  std::string path = config_path("vellmoor.cfg");
  if (get_debug_level() > 2)
    debug_print("load_system_config_file() - using core config file name '%s'.\n", path.c_str());
  std::string current_name;
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) {
    if (get_debug_level() > 0) debug_print("Unable to load system config - cannot open config file '%s'.\n", path.c_str());
  } else {
    char line[10000];
    // The header line is consumed before the reader is created, so the reader starts at the first
    // element. A file with a missing or unknown header is not parsed, and the load goes on as if
    // it were absent.
    if (!fget_line(file, line, sizeof line) || !brel_xml_reader::check_xml_header_string(line)) {
      if (get_debug_level() > 0) debug_print("Warning in load_system_config_file() - bad XML header, bailing.\n");
    } else {
      brel_xml_file_reader reader(file);
      char tag[1000];
      while (reader.read_tag(tag, sizeof tag)) {
        if (word_equal(tag, "system_config_list")) {
          read_system_config_list(reader, &current_name);
        } else {
          if (get_debug_level() > 0) debug_print("SConfig::load_system_config_file() got unknown tag '%s'\n", tag);
          reader.skip_data();
        }
      }
    }
    fclose(file);
  }
  // load_system_registry_config leaves an id on every path, so this is for the case where the
  // store could not be opened or this function was called on its own.
  if (!values().installation_id[0]) {
    create_default_uuid();
    if (get_debug_level() > 2)
      debug_print("load_system_config_file() - created default uuid '%s'.\n", values().installation_id);
  }
  // Runs even when the file was missing or unreadable, then with an empty name, so a first start
  // also gets a configuration. The fonts come after it because apply_font needs a current
  // character.
  SConfig::instance().setup_default_config(current_name.c_str());
  SConfig::instance().apply_font();
}

// Builds the contents in memory and writes nothing, so the same list serves both the direct and
// the background save. Without a configuration directory the list is empty.
std::vector<file_replacement> system_config_files() {
  std::vector<file_replacement> files;
  const char *dir = get_config_directory();
  if (!dir) {
    if (get_debug_level() > 0) debug_print("Unable to save system config - no config file directory.\n");
    return files;
  }
  // The character files first: vellmoor.cfg names the current one.
  SConfig::instance().char_config_files(&files);
  brel_xml_string_writer writer;
  writer.write_header();
  write_system_config_list(writer);
  files.push_back(file_replacement{
      config_path("vellmoor.cfg"), writer.text(),
      "Error in SConfig::save_system_config_file(), unable to write to system config file '%s'."});
  return files;
}

void save_system_config_file() {
  for (const file_replacement &file : system_config_files()) replace_file_now(file);
}

void load_system_config() {
  if (get_debug_level() > 2) debug_print("load_system_config() - using registry config 'Vellmoor'\n");
  std::unique_ptr<settings_store> store = open_settings_store();
  if (!store) {
    if (get_debug_level() > 0) debug_print("load_system_config() - abject failure, unable to open wxConfig for 'Vellmoor'\n");
  } else {
    load_system_registry_config(*store);
    // The store is closed before the file half begins.
    store.reset();
  }
  load_system_config_file();
  if (get_debug_level() > 2) debug_print("load_system_config() - finished\n\n");
  std::string boot_name = config_path("bootname.txt");
  // An empty path means there is no configuration directory. A failed unlink is ignored, as the
  // file usually does not exist.
  if (!boot_name.empty()) unlink(boot_name.c_str());
  if (const char *dir = get_config_directory()) {
    // Saves cut short by a crash or a kill leave their temporary files; one
    // younger than a minute may be another client's save in progress.
    const time_t minute_ago = time(nullptr) - 60;
    remove_stale_temp_files(dir, minute_ago);
    remove_stale_temp_files(std::string(dir) + "/char_configs", minute_ago);
  }
}

namespace {

// With a saver, the store's file is written by its thread (when the store
// keeps a file of its own).
void save_settings_store(background_file_saver *saver) {
  std::unique_ptr<settings_store> store = open_settings_store();
  if (!store) {
    if (get_debug_level() > 0) debug_print("save_system_config() - abject failure, unable to open wxConfig for 'Vellmoor'\n");
    return;
  }
  put_store_entries(*store);
  file_replacement file;
  // take_file is asked only when there is a saver. If it succeeds, the store already counts as
  // written and must not be flushed as well; if not, the flush happens on the calling thread.
  if (saver && store->take_file(&file))
    saver->replace(std::move(file));
  else
    store->flush();
}

}  // namespace

void save_system_config() {
  save_settings_store(nullptr);
  save_system_config_file();
}

// The texts are composed on the calling thread and only finished contents go to the saver, so the
// values may change again as soon as this returns.
void save_system_config(background_file_saver &saver) {
  save_settings_store(&saver);
  for (file_replacement &file : system_config_files()) saver.replace(std::move(file));
}
