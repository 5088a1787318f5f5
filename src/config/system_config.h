// The system-level values: the installation id, the voting bookkeeping and the
// system config file "vellmoor.cfg", plus the one-time import of old settings.
#pragma once

#include <string>
#include <vector>

#include "config/settings_store.h"
#include "support/file_replacement.h"

struct system_config_values {
  static constexpr int uuid_capacity = 34;  // 33 characters and the terminator
  static constexpr int vote_menu_count = 16;

  char installation_id[uuid_capacity] = {0};
  int uuid_create_time = 0;
  int last_voting_time = 0;
  int last_voting_reminder_time = 0;
  int voting_reminders = 0;
  bool vote_name_set[vote_menu_count] = {};
  std::string vote_name[vote_menu_count];
  bool vote_url_set[vote_menu_count] = {};
  std::string vote_url[vote_menu_count];
};

system_config_values &system_config();
// Back to the values of a fresh start (tests).
void reset_system_config_for_tests();

void load_system_config();
// Writes the settings store, the character files and vellmoor.cfg; they are
// on disk when it returns.
void save_system_config();
// The same, but the files are written by saver's thread.
void save_system_config(background_file_saver &saver);
void load_system_registry_config(settings_store &store);
void create_default_uuid();
// Printable characters without blanks only (33 to 126); set_uuid and the load
// refuse any other id with a warning.
bool installation_id_is_acceptable(const char *text);
// Takes the id the server assigned; at most 33 characters are kept, on set and
// on load alike. Saving it is the caller's part (save_system_config).
void set_uuid(const char *text);

// The file half; the character configs come from and go to the store of SConfig.
void load_system_config_file();
void save_system_config_file();
// The character files and vellmoor.cfg as save_system_config_file writes them now.
std::vector<file_replacement> system_config_files();
