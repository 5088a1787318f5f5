// The server's display commands (the `config` record): a command word and an
// argument word that show or hide a panel through the option setters the menus
// use, or make a panel blink.
#pragma once

class SConfig;

// The panel flashes the server can ask for.
class config_flash_target {
 public:
  virtual ~config_flash_target() = default;
  virtual void flash_automap() = 0;
  virtual void flash_hint_buttons() = 0;
  virtual void flash_status_display() = 0;
  virtual void flash_popup_buttons() = 0;
  virtual void flash_main_border() = 0;
  virtual void flash_input_window() = 0;
};

// Decodes one payload and applies it. Unknown commands and words are logged
// (debug level above 1) and change nothing; a state already in force is left
// as it is, a flash always runs.
void config_cmd_process(const char *payload, SConfig &config, config_flash_target &flashes);
