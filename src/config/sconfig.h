// The configuration store: the system-level settings and one char_cfg per game
// character, exactly one of them current. Every option is read through a getter
// and changed through a setter that keeps the menus and panels in step (through
// the sconfig_listener the main window installs).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/char_cfg.h"
#include "config/sconfig_listener.h"

class brel_xml_reader;
struct file_replacement;

class SConfig {
 public:
  // The program's one store, created on first use.
  static SConfig &instance();

  SConfig();
  ~SConfig();
  SConfig(const SConfig &) = delete;
  SConfig &operator=(const SConfig &) = delete;

  void set_listener(sconfig_listener *listener) { listener_ = listener; }
  // Back to a store just created: no configs, no listener (tests share the one instance).
  void reset_for_tests() {
    configs_.clear();
    current_char_cfg_ = nullptr;
    system_audio_enable_ = 1;
    listener_ = nullptr;
  }

  // --- The list of character configs ---
  char_cfg *find(const char *name);
  // The record for name, loaded from its file when not in the list; null when none.
  char_cfg *get_or_load(const char *name);
  // Stores a copy (replacing the fields of a record of the same name) and returns the stored record.
  char_cfg *add(const char_cfg &record);
  char_cfg *create_new_config(const char *name, char_cfg *old);
  void setup_default_config(const char *previous_name);
  // Reads one single_config element whose opening tag was just read and adds it.
  // Returns the stored record, or null when it was discarded.
  char_cfg *load_xml_single_system_config(brel_xml_reader &reader, const char *expected_name);
  // Reads a whole character file: every top-level single_config is loaded.
  void load_char_config_file(FILE *file, const char *expected_name);
  // The record's file as it would be written; false (logged) when the name
  // cannot be a file name or the folder cannot be made.
  bool char_config_file(const char_cfg &record, file_replacement *file) const;
  // Writes the record's file; 1 when it is safely on disk.
  int save_char_config(const char_cfg &record);
  // The files of every named record (the unnamed default is never written).
  void char_config_files(std::vector<file_replacement> *files) const;
  // Writes those files now.
  void save_all_char_configs();
  void select_character(const char *name);
  // A new record: defaults, and the fonts currently in force.
  char_cfg make_default_config() const;

  char_cfg *current() { return current_char_cfg_; }
  int config_count() const { return (int)configs_.size(); }
  char_cfg *config_at(int index) { return configs_[index].get(); }

  // --- Menus, themes and fonts ---
  void reset_to_defaults();
  void sync_menus();
  void sync_theme_menus();
  void apply_font();
  void store_main_font(const char *description, int point_size);
  void store_button_font(const char *description, int point_size);
  // What new records take as their fonts (set by the program's font set-up).
  void set_fonts_in_force(const char *main_description, int main_size, const char *button_description,
                          int button_size);
  int get_main_font_size_in_force() const { return main_size_in_force_; }
  const char *get_font() const;  // "junk" without a current config
  const char *get_button_font() const;
  int get_font_size() const;
  int get_button_font_size() const;

  // --- Popup window positions of the current config ---
  popup_window_geometry get_popup_window(const char *name) const;
  void set_popup_window(const popup_window_geometry &record);

  // --- System-level sound switch ---
  int GetSystemAudio() const { return system_audio_enable_; }
  void SetSystemAudio(int on);
  // Stores the value as read from the system config file, with no effects.
  void store_system_audio(int on) { system_audio_enable_ = on; }

  // --- Option accessors ---
  int get_option(char_option option) const;
  void set_option(char_option option, int value);

  int get_keypad_walking() const { return get_option(OPT_KEYPAD_WALKING); }
  void set_keypad_walking(int v) { set_option(OPT_KEYPAD_WALKING, v); }
  int get_url_hotlinking() const { return get_option(OPT_URL_HOTLINKING); }
  void set_url_hotlinking(int v) { set_option(OPT_URL_HOTLINKING, v); }
  int get_compact_mode() const { return get_option(OPT_COMPACT_MODE); }
  void set_compact_mode(int v) { set_option(OPT_COMPACT_MODE, v); }
  int get_cmd_pushthrough() const { return get_option(OPT_CMD_PUSHTHROUGH); }
  void set_cmd_pushthrough(int v) { set_option(OPT_CMD_PUSHTHROUGH, v); }
  int get_local_echo() const { return get_option(OPT_LOCAL_ECHO); }
  void set_local_echo(int v) { set_option(OPT_LOCAL_ECHO, v); }
  int get_cmd_separator() const { return get_option(OPT_CMD_SEPARATOR); }
  void set_cmd_separator(int v) { set_option(OPT_CMD_SEPARATOR, v); }
  int get_button_tooltips() const { return get_option(OPT_BUTTON_TOOLTIPS); }
  void set_button_tooltips(int v) { set_option(OPT_BUTTON_TOOLTIPS, v); }
  int get_direction_button_enable() const { return get_option(OPT_DIRECTION_BUTTON_ENABLE); }
  void set_direction_button_enable(int v) { set_option(OPT_DIRECTION_BUTTON_ENABLE, v); }
  int get_hint_button_enable() const { return get_option(OPT_HINT_BUTTON_ENABLE); }
  void set_hint_button_enable(int v) { set_option(OPT_HINT_BUTTON_ENABLE, v); }
  int get_fkey_button_display() const { return get_option(OPT_FKEY_BUTTON_DISPLAY); }
  void set_fkey_button_display(int v) { set_option(OPT_FKEY_BUTTON_DISPLAY, v); }
  int get_status_bar() const { return get_option(OPT_STATUS_BAR); }
  void set_status_bar(int v) { set_option(OPT_STATUS_BAR, v); }
  int get_sky_bar() const { return get_option(OPT_SKY_BAR); }
  void set_sky_bar(int v) { set_option(OPT_SKY_BAR, v); }
  int get_exp_display() const { return get_option(OPT_EXP_DISPLAY); }
  void set_exp_display(int v) { set_option(OPT_EXP_DISPLAY, v); }
  int get_hpbar_enable() const { return get_option(OPT_HPBAR_ENABLE); }
  void set_hpbar_enable(int v) { set_option(OPT_HPBAR_ENABLE, v); }
  int get_enemy_hpbar_enable() const { return get_option(OPT_ENEMY_HPBAR_ENABLE); }
  void set_enemy_hpbar_enable(int v) { set_option(OPT_ENEMY_HPBAR_ENABLE, v); }
  int get_popup_display() const { return get_option(OPT_POPUP_DISPLAY); }
  void set_popup_display(int v) { set_option(OPT_POPUP_DISPLAY, v); }
  int get_mw_scrollbar_enable() const { return get_option(OPT_MW_SCROLLBAR_ENABLE); }
  void set_mw_scrollbar_enable(int v) { set_option(OPT_MW_SCROLLBAR_ENABLE, v); }
  int get_locking_scrollback_enable() const { return get_option(OPT_LOCKING_SCROLLBACK_ENABLE); }
  void set_locking_scrollback_enable(int v) { set_option(OPT_LOCKING_SCROLLBACK_ENABLE, v); }
  int get_group_status_display() const { return get_option(OPT_GROUP_STATUS_DISPLAY); }
  void set_group_status_display(int v) { set_option(OPT_GROUP_STATUS_DISPLAY, v); }
  int get_group_status_inverted_bars() const { return get_option(OPT_GROUP_STATUS_INVERTED_BARS); }
  void set_group_status_inverted_bars(int v) { set_option(OPT_GROUP_STATUS_INVERTED_BARS, v); }
  int get_current_layout() const { return get_option(OPT_CURRENT_LAYOUT); }
  void set_current_layout(int v) { set_option(OPT_CURRENT_LAYOUT, v); }
  int get_current_theme() const { return get_option(OPT_CURRENT_THEME); }
  void set_current_theme(int v) { set_option(OPT_CURRENT_THEME, v); }
  int get_current_background_theme() const { return get_option(OPT_CURRENT_BACKGROUND_THEME); }
  void set_current_background_theme(int v) { set_option(OPT_CURRENT_BACKGROUND_THEME, v); }
  int get_font_colors_setting() const { return get_option(OPT_FONT_COLORS_SETTING); }
  void set_font_colors_setting(int v) { set_option(OPT_FONT_COLORS_SETTING, v); }
  int get_theme_bg_setting() const { return get_option(OPT_THEME_BG_SETTING); }
  void set_theme_bg_setting(int v) { set_option(OPT_THEME_BG_SETTING, v); }
  int get_automap_docked() const { return get_option(OPT_AUTOMAP_DOCKED); }
  void set_automap_docked(int v) { set_option(OPT_AUTOMAP_DOCKED, v); }
  int get_automap_display() const { return get_option(OPT_AUTOMAP_DISPLAY); }
  void set_automap_display(int v) { set_option(OPT_AUTOMAP_DISPLAY, v); }
  int get_automap_size() const { return get_option(OPT_AUTOMAP_SIZE); }
  void set_automap_size(int v) { set_option(OPT_AUTOMAP_SIZE, v); }
  int get_input_height() const { return get_option(OPT_INPUT_HEIGHT); }
  void set_input_height(int v) { set_option(OPT_INPUT_HEIGHT, v); }
  int get_channel_window_enable() const { return get_option(OPT_CHANNEL_WINDOW_ENABLE); }
  void set_channel_window_enable(int v) { set_option(OPT_CHANNEL_WINDOW_ENABLE, v); }
  int get_channel_window_height() const { return get_option(OPT_CHANNEL_WINDOW_HEIGHT); }
  void set_channel_window_height(int v) { set_option(OPT_CHANNEL_WINDOW_HEIGHT, v); }
  int get_channel_window_dupe() const { return get_option(OPT_CHANNEL_WINDOW_DUPE); }
  void set_channel_window_dupe(int v) { set_option(OPT_CHANNEL_WINDOW_DUPE, v); }
  int get_colorflash_enable() const { return get_option(OPT_COLORFLASH_ENABLE); }
  void set_colorflash_enable(int v) { set_option(OPT_COLORFLASH_ENABLE, v); }

 private:
  void run_setter_effects(char_option option, int value);
  void check_radio(int command);
  bool logged_in() const { return listener_ && listener_->is_logged_in(); }

  std::vector<std::unique_ptr<char_cfg>> configs_;
  char_cfg *current_char_cfg_ = nullptr;
  int system_audio_enable_ = 1;
  sconfig_listener *listener_ = nullptr;

  std::string main_font_in_force_;
  int main_size_in_force_ = 9;
  std::string button_font_in_force_;
  int button_size_in_force_ = 6;
};
