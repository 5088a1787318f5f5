// The per-user configuration directory: $XDG_CONFIG_HOME/NAME, else
// $HOME/.config/NAME, made on set-up (mode 0700) and checked for writing.
#pragma once

#include <string>

// 0 when neither variable is set; 1 otherwise, even when the directory could
// not be made (get_config_directory then stays null).
int brel_client_set_up_config_directory(const char *base_name);
// Null before set-up or when it failed.
const char *get_config_directory();
// When set-up could not make or write the directory: one line for the player
// naming it and saying that settings will not be saved. Empty otherwise.
std::string config_directory_warning();
// Forgets the directory (tests only).
void reset_config_directory_for_tests();
