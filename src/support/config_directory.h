// The per-user configuration directory: $XDG_CONFIG_HOME/NAME, else
// $HOME/.config/NAME, made on set-up (mode 0700) and checked for writing.
#pragma once

// 0 when neither variable is set; 1 otherwise, even when the directory could
// not be made (get_config_directory then stays null).
int brel_client_set_up_config_directory(const char *base_name);
// Null before set-up or when it failed.
const char *get_config_directory();
// Forgets the directory (tests only).
void reset_config_directory_for_tests();
