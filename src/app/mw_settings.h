// The settings the main window reads for its layout, menu marks and status report.
// Values start as the character config's defaults; the configuration store fills
// them from the current character config and the system config.
#pragma once

struct mw_settings {
  // Layout and panels.
  int current_layout = 2;  // 0 Embedded, 1 Left Top, 2 Left Bottom
  bool automap_docked = true;
  bool automap_display = true;
  int group_status_display = 1;  // 0 off, 1 vertical, 2 horizontal
  bool group_status_inverted_bars = true;
  bool direction_button_enable = false;
  bool hint_button_enable = true;
  bool fkey_button_display = false;
  bool popup_display = true;
  bool status_bar = true;
  bool sky_bar = true;
  bool hpbar_enable = true;
  bool exp_display = true;
  bool enemy_hpbar_enable = true;
  bool channel_window_enable = false;
  int channel_window_height = 25;  // percent of the text area
  bool channel_window_dupe = true;
  int input_height = 48;

  // Text and input.
  bool colorflash_enable = true;
  bool cmd_pushthrough = false;
  bool local_echo = true;
  bool cmd_separator = true;
  bool keypad_walking = true;
  bool mw_scrollbar_enable = true;
  bool locking_scrollback_enable = false;
  bool url_hotlinking = true;
  bool compact_mode = false;

  // Themes.
  int current_theme = 1;
  int current_background_theme = 2;
  int theme_bg_setting = 3;
  int font_colors_setting = 0;

  // System config.
  bool system_audio_enable = true;
  int voting_reminders = 0;

  bool operator==(const mw_settings &) const = default;
};
