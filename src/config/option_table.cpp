/*
 * Holds the fixed facts about the integer options in one table and answers questions from it:
 * which option an element name means, how a loaded value is corrected, and which menu item mirrors
 * a value. Rows are found by position, so a char_option value is used directly as an index and the
 * table must stay in step with the enum. Options shown as radio groups keep 0 as their menu
 * command in the table, and small functions work out the item from the value instead. Nothing here
 * changes at run time, so the functions depend on their arguments alone.
 */
#include "config/option_table.h"

#include "support/string_helpers.h"

namespace {

// Short names keep each table row on one line. The bits are combined with |, so D | M | L | C is 1
// + 2 + 4 + 8 = 15 and D | M | C is 11.
constexpr int D = EFFECT_SKIP_UNCHANGED;
constexpr int M = EFFECT_MENU;
constexpr int L = EFFECT_LAYOUT;
constexpr int C = EFFECT_STATUS;

using K = option_check;
using S = option_special;

// Indexed by char_option.
const option_info table[OPTION_COUNT] = {
    {"keypad_walking", 1, K::low_bit, 0, 1, 0, 29, M, S::none},
    {"url_hotlinking", 1, K::low_bit, 0, 1, 0, 32, M, S::none},
    {"compact_mode", 0, K::low_bit, 0, 1, 0, 33, M, S::apply_main_font},
    {"cmd_pushthrough", 0, K::low_bit, 0, 1, 0, 26, M, S::none},
    {"local_echo", 1, K::low_bit, 0, 1, 0, 28, M, S::none},
    {"cmd_separator", 1, K::low_bit, 0, 1, 0, 27, M | C, S::none},
    {"button_tooltips", 0, K::low_bit, 0, 1, 0, 0, 0, S::none},
    {"direction_button_enable", 0, K::low_bit, 0, 1, 0, 12, D | M | L | C, S::none},
    {"hint_button_enable", 1, K::low_bit, 0, 1, 0, 11, D | M | L | C, S::none},
    {"fkey_button_display", 0, K::low_bit, 0, 1, 0, 13, D | M | L | C, S::none},
    {"status_bar", 1, K::low_bit, 0, 1, 0, 14, D | M | L | C, S::status_bar_panel},
    {"sky_bar", 1, K::low_bit, 0, 1, 0, 15, D | M | L | C, S::sky_bar},
    {"exp_display", 1, K::low_bit, 0, 1, 0, 17, D | M | L | C, S::status_display_bar},
    {"hp_display", 0, K::low_bit, 0, 1, 0, 0, 0, S::none},
    {"hpbar_enable", 1, K::low_bit, 0, 1, 0, 16, D | M | L | C, S::status_display_bar},
    {"enemy_hp_display", 1, K::low_bit, 0, 1, 0, 0, 0, S::none},
    {"enemy_hpbar_enable", 1, K::low_bit, 0, 1, 0, 18, D | M | L | C, S::status_display_bar},
    {"popup_display", 1, K::low_bit, 0, 1, 0, 10, D | M | L | C, S::none},
    {"mw_scrollbar_enable", 1, K::low_bit, 0, 1, 0, 30, D | M, S::main_scrollbar},
    {"locking_scrollback_enable", 0, K::low_bit, 0, 1, 0, 31, M, S::none},
    {"group_status_display", 1, K::replace_outside, 0, 2, 0, 0, D | M | L | C, S::group_display},
    {"group_status_inverted_bars", 1, K::low_bit, 0, 1, 0, MENU_GROUP_BAR_INVERT, M, S::none},
    {"current_layout", 2, K::clamp, 0, 2, 0, 0, D | M | C, S::full_relayout},
    {"current_theme", 1, K::none, 0, 0, 0, 0, D | M | C, S::theme_buttons},
    {"current_background_theme", 2, K::none, 0, 0, 0, 0, D | M | C, S::theme_background},
    {"font_colors_setting", 0, K::replace_outside, 0, 3, 0, 0, C, S::none},
    {"theme_bg_setting", 3, K::replace_outside, 0, 5, 3, 0, D | M | C, S::theme_background},
    {"automap_docked", 1, K::low_bit, 0, 1, 0, 70, M | L | C, S::none},
    {"automap_display", 1, K::low_bit, 0, 1, 0, 69, M | L | C, S::none},
    {"automap_size", 11, K::replace_outside, 1, 400, 11, 0, 0, S::none},
    {"input_height", 48, K::replace_outside, 24, 800, 48, 0, 0, S::none},
    {"channel_window_enable", 0, K::low_bit, 0, 1, 0, 23, D | L | C, S::channel_window},
    {"channel_window_height", 25, K::replace_outside, 10, 80, 25, 0, 0, S::none},
    {"channel_window_dupe", 1, K::low_bit, 0, 1, 0, 24, C, S::none},
    {"colorflash_enable", 1, K::low_bit, 0, 1, 0, 25, M | C, S::none},
};

// Theme codes in menu order of the colour submenus: Red, Brown, Yellow, YGreen,
// Green, Cyan, Blue, Purple, Grey.
const int theme_codes_in_menu_order[9] = {2, 40, 0, 50, 60, 70, 1, 80, 90};

// The place of the code in the list is added to the first command of the submenu: code 60 stands
// at index 4, so with first_command 45 the result is 49. Code 0 is a real theme at index 2 and
// gives 47.
int theme_menu_command(int theme_code, int first_command) {
  for (int i = 0; i < 9; i++)
    if (theme_codes_in_menu_order[i] == theme_code) return first_command + i;
  // Theme codes are loaded without a check (option_check::none), so an unknown one can arrive here
  // and gets no menu item.
  return 0;
}

}  // namespace

// This order differs from the enum: OPT_CMD_PUSHTHROUGH, for example, comes sixth here and fourth
// there. Each option must appear exactly once. A forgotten entry still compiles, because the last
// element would then be 0, which is OPT_KEYPAD_WALKING a second time.
const char_option char_file_option_order[OPTION_COUNT] = {
    OPT_KEYPAD_WALKING,           OPT_URL_HOTLINKING,         OPT_COMPACT_MODE,
    OPT_LOCAL_ECHO,               OPT_CMD_SEPARATOR,          OPT_CMD_PUSHTHROUGH,
    OPT_HINT_BUTTON_ENABLE,       OPT_DIRECTION_BUTTON_ENABLE, OPT_FKEY_BUTTON_DISPLAY,
    OPT_BUTTON_TOOLTIPS,          OPT_STATUS_BAR,             OPT_SKY_BAR,
    OPT_EXP_DISPLAY,              OPT_HPBAR_ENABLE,           OPT_HP_DISPLAY,
    OPT_ENEMY_HPBAR_ENABLE,       OPT_ENEMY_HP_DISPLAY,       OPT_GROUP_STATUS_DISPLAY,
    OPT_GROUP_STATUS_INVERTED_BARS, OPT_POPUP_DISPLAY,        OPT_LOCKING_SCROLLBACK_ENABLE,
    OPT_MW_SCROLLBAR_ENABLE,      OPT_CURRENT_LAYOUT,         OPT_CURRENT_THEME,
    OPT_CURRENT_BACKGROUND_THEME, OPT_FONT_COLORS_SETTING,    OPT_THEME_BG_SETTING,
    OPT_AUTOMAP_DOCKED,           OPT_AUTOMAP_DISPLAY,        OPT_AUTOMAP_SIZE,
    OPT_INPUT_HEIGHT,             OPT_CHANNEL_WINDOW_ENABLE,  OPT_CHANNEL_WINDOW_HEIGHT,
    OPT_CHANNEL_WINDOW_DUPE,      OPT_COLORFLASH_ENABLE,
};

// There is no range check: neither OPTION_COUNT nor the -1 of find_option_by_key may be passed.
const option_info &option_table_entry(char_option option) { return table[option]; }

// The result is an int so that it can hold -1; test for that before casting it to char_option.
int find_option_by_key(const char *tag) {
  for (int i = 0; i < OPTION_COUNT; i++)
    if (word_equal(tag, table[i].key)) return i;
  return -1;
}

// The row's check picks the rule. With low_bit 3 becomes 1 and 2 becomes 0; with replace_outside
// an automap_size of 0 or 401 becomes 11 while 400 stays; with clamp a current_layout of 7 becomes
// 2 and -1 becomes 0.
int validate_option(char_option option, int value) {
  const option_info &info = table[option];
  switch (info.check) {
    case option_check::none:
      return value;
    case option_check::low_bit:
      return value & 1;
    case option_check::replace_outside:
      return (value < info.low || value > info.high) ? info.replacement : value;
    case option_check::clamp:
      return value < info.low ? info.low : (value > info.high ? info.high : value);
  }
  return value;
}

// Layouts 0, 1 and 2 map to commands 7, 8 and 9.
int layout_menu_command(int layout) { return (layout >= 0 && layout <= 2) ? 7 + layout : 0; }

int group_display_menu_command(int mode) {
  // Mode 1 is command 21 and mode 2 is command 20, so adding the mode to 19 would mark the wrong
  // item.
  static const int commands[3] = {19, 21, 20};  // Off, Vertical, Horizontal
  return (mode >= 0 && mode <= 2) ? commands[mode] : 0;
}

// The nine button theme items take commands 45 to 53.
int button_theme_menu_command(int theme_code) { return theme_menu_command(theme_code, 45); }

// The nine background theme items take commands 36 to 44, just below the button themes.
int background_theme_menu_command(int theme_code) { return theme_menu_command(theme_code, 36); }

int background_style_menu_command(int style) {
  // Maze3 (5) comes before Bubbles (4) in the menu.
  static const int commands[6] = {54, 55, 56, 57, 59, 58};
  return (style >= 0 && style <= 5) ? commands[style] : 0;
}

int font_colors_menu_command(int scheme) {
  // Bright is scheme 1 but has the last command of the group, hence a list and not a sum.
  static const int commands[4] = {61, 64, 62, 63};  // Default, Bright, ZMud, GMud
  return (scheme >= 0 && scheme <= 3) ? commands[scheme] : 0;
}

// For a plain check item the value plays no part. OPT_FONT_COLORS_SETTING has no case here and its
// row holds 0, so it yields 0; its items come from font_colors_menu_command.
int option_menu_command(char_option option, int value) {
  switch (option) {
    case OPT_CURRENT_LAYOUT:
      return layout_menu_command(value);
    case OPT_GROUP_STATUS_DISPLAY:
      return group_display_menu_command(value);
    case OPT_CURRENT_THEME:
      return button_theme_menu_command(value);
    case OPT_CURRENT_BACKGROUND_THEME:
      return background_theme_menu_command(value);
    case OPT_THEME_BG_SETTING:
      return background_style_menu_command(value);
    default:
      return table[option].menu_command;
  }
}
