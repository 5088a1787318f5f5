// The settings the main window reads for its layout, menu marks and status report.
// A new value holds the defaults of the option table and the system config; the
// configuration store fills them from the current character config.
#pragma once

struct mw_settings {
  mw_settings();

  // Layout and panels.
  int current_layout = {};  // 0 Embedded, 1 Left Top, 2 Left Bottom
  bool automap_docked = {};
  bool automap_display = {};
  int group_status_display = {};  // 0 off, 1 vertical, 2 horizontal
  bool group_status_inverted_bars = {};
  bool direction_button_enable = {};
  bool hint_button_enable = {};
  bool fkey_button_display = {};
  bool popup_display = {};
  bool status_bar = {};
  bool sky_bar = {};
  bool hpbar_enable = {};
  bool exp_display = {};
  bool enemy_hpbar_enable = {};
  bool channel_window_enable = {};
  int channel_window_height = {};  // percent of the text area
  bool channel_window_dupe = {};
  int input_height = {};

  // Text and input.
  bool colorflash_enable = {};
  bool cmd_pushthrough = {};
  bool local_echo = {};
  bool cmd_separator = {};
  bool keypad_walking = {};
  bool mw_scrollbar_enable = {};
  bool locking_scrollback_enable = {};
  bool url_hotlinking = {};
  bool compact_mode = {};

  // Themes.
  int current_theme = {};
  int current_background_theme = {};
  int theme_bg_setting = {};
  int font_colors_setting = {};

  // System config.
  bool system_audio_enable = {};
  int voting_reminders = {};

  bool operator==(const mw_settings &) const = default;
};
