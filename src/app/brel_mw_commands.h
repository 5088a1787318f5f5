// What the menu commands and the server's display commands ask of the main
// window: its dialogs, its automap and popups, the browser and the panel flashes.
#pragma once

#include "app/config_commands.h"
#include "app/menu_commands.h"

class brel_mw;

class brel_mw_commands : public menu_window, public config_flash_target {
 public:
  explicit brel_mw_commands(brel_mw &window) : window_(window) {}

  // --- menu_window ---
  void verify_disconnect() override;
  void save_and_quit() override;
  void verify_program_exit() override;
  void save_logfile() override;
  void change_font() override;
  void change_button_font() override;
  void automap_command(int command) override;
  void popup_command(int command) override;
  int open_browser(const char *url) override;

  // --- config_flash_target ---
  void flash_automap() override;
  void flash_hint_buttons() override;
  void flash_status_display() override;
  void flash_popup_buttons() override;
  void flash_main_border() override;
  void flash_input_window() override;

 private:
  brel_mw &window_;
};
