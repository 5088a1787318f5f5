// The main window's menu bar as a table: menus, submenus, items with their command
// numbers, labels and kinds, and the setting each check or radio item mirrors.
#pragma once

#include "app/mw_settings.h"

enum class menu_kind {
  menu,       // opens a top-level menu (label only)
  submenu,    // opens a submenu inside the current menu
  end,        // closes the innermost open menu or submenu
  normal,
  check,
  radio,      // consecutive radio items of one submenu form a group
  separator,
};

enum class menu_setting {
  none,
  current_layout,
  group_status_display,
  group_status_inverted_bars,
  status_bar,
  sky_bar,
  hpbar_enable,
  enemy_hpbar_enable,
  exp_display,
  colorflash_enable,
  channel_window_enable,
  channel_window_dupe,
  popup_display,
  fkey_button_display,
  direction_button_enable,
  hint_button_enable,
  cmd_pushthrough,
  local_echo,
  cmd_separator,
  keypad_walking,
  mw_scrollbar_enable,
  locking_scrollback_enable,
  url_hotlinking,
  system_audio_enable,
  current_theme,
  current_background_theme,
  theme_bg_setting,
  font_colors_setting,
  compact_mode,
  automap_display,
  automap_docked,
};

struct menu_entry {
  menu_kind kind;
  int command;          // 0 for menus, submenus, ends and separators
  const char *label;    // an ampersand marks the mnemonic
  menu_setting setting;  // what a check or radio item mirrors
  int value;            // the setting value that marks a radio item
};

// Command numbers the menus hand to the main window.
enum : int {
  menu_command_first = 1,
  menu_command_last = 111,
  menu_command_popups_placeholder = 110,
  menu_command_enable_sounds = 34,
  menu_command_big_map = 71,
  menu_command_decrease_map_size = 75,
};

int menu_table_size();
const menu_entry &menu_table_entry(int index);

// The value of a mirrored setting (booleans as 0 or 1).
int menu_setting_value(const mw_settings &settings, menu_setting setting);

// Whether the item at `index` carries a mark for these settings. A radio group
// whose setting matches none of its items keeps its first item marked, as the
// toolkit does for a group nobody marked.
bool menu_entry_marked(int index, const mw_settings &settings);

// Whether the item at `index` can be chosen: the Popups placeholder never, the
// map-size items only while the automap is shown, everything else always.
bool menu_entry_enabled(int index, const mw_settings &settings);
