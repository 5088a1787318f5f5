// The 35 integer options of a character config: their element names, defaults,
// the correction applied after a load, the menu items that mirror them and what
// their setters do.
#pragma once

enum char_option : int {
  OPT_KEYPAD_WALKING,
  OPT_URL_HOTLINKING,
  OPT_COMPACT_MODE,
  OPT_CMD_PUSHTHROUGH,
  OPT_LOCAL_ECHO,
  OPT_CMD_SEPARATOR,
  OPT_BUTTON_TOOLTIPS,
  OPT_DIRECTION_BUTTON_ENABLE,
  OPT_HINT_BUTTON_ENABLE,
  OPT_FKEY_BUTTON_DISPLAY,
  OPT_STATUS_BAR,
  OPT_SKY_BAR,
  OPT_EXP_DISPLAY,
  OPT_HP_DISPLAY,
  OPT_HPBAR_ENABLE,
  OPT_ENEMY_HP_DISPLAY,
  OPT_ENEMY_HPBAR_ENABLE,
  OPT_POPUP_DISPLAY,
  OPT_MW_SCROLLBAR_ENABLE,
  OPT_LOCKING_SCROLLBACK_ENABLE,
  OPT_GROUP_STATUS_DISPLAY,
  OPT_GROUP_STATUS_INVERTED_BARS,
  OPT_CURRENT_LAYOUT,
  OPT_CURRENT_THEME,
  OPT_CURRENT_BACKGROUND_THEME,
  OPT_FONT_COLORS_SETTING,
  OPT_THEME_BG_SETTING,
  OPT_AUTOMAP_DOCKED,
  OPT_AUTOMAP_DISPLAY,
  OPT_AUTOMAP_SIZE,
  OPT_INPUT_HEIGHT,
  OPT_CHANNEL_WINDOW_ENABLE,
  OPT_CHANNEL_WINDOW_HEIGHT,
  OPT_CHANNEL_WINDOW_DUPE,
  OPT_COLORFLASH_ENABLE,
  OPTION_COUNT
};

// How a value read from a file is corrected.
enum class option_check {
  none,
  low_bit,         // booleans keep bit 0 only
  replace_outside, // outside low..high becomes replacement
  clamp,           // below low becomes low, above high becomes high
};

// Setter behaviour bits.
enum : int {
  EFFECT_SKIP_UNCHANGED = 1,  // nothing at all happens when the value is the same
  EFFECT_MENU = 2,            // the mirroring menu item is (re)checked
  EFFECT_LAYOUT = 4,          // layout_panels and repaint
  EFFECT_STATUS = 8,          // the status report to the server is due
};

// Work a setter does beyond the bits above, between the menu mark and the layout.
enum class option_special {
  none,
  apply_main_font,
  status_bar_panel,
  sky_bar,
  status_display_bar,
  group_display,
  full_relayout,
  theme_buttons,
  theme_background,
  main_scrollbar,
  channel_window,
};

struct option_info {
  const char *key;
  int default_value;
  option_check check;
  int low, high, replacement;
  int menu_command;  // check item mirroring the option; 0 when none or a radio group
  int effects;
  option_special special;
};

const option_info &option_table_entry(char_option option);
// The option whose element name is the first word of tag (A-Z folded), or -1.
int find_option_by_key(const char *tag);
int validate_option(char_option option, int value);

// The order in which the options follow the fonts in a character file.
extern const char_option char_file_option_order[OPTION_COUNT];

// Menu commands of the radio items that mirror an option's value; 0 when the value has none.
int layout_menu_command(int layout);
int group_display_menu_command(int mode);
int button_theme_menu_command(int theme_code);
int background_theme_menu_command(int theme_code);
int background_style_menu_command(int style);
// The "Font Colors" item of a colour scheme (the menu handler and the menu
// sync mark it; the setter does not).
int font_colors_menu_command(int scheme);
// The radio item for an option's value (the groups above) or its check item.
int option_menu_command(char_option option, int value);

// Check items without an option of the character config.
enum : int {
  MENU_GROUP_BAR_INVERT = 22,
  MENU_ENABLE_SOUNDS = 34,
};
