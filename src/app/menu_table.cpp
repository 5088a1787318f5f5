/*
 * Keeps the menu bar as one flat constant array and answers questions about its rows: what a row
 * holds, whether it carries a mark and whether it can be chosen. Nesting is expressed by order
 * alone, with opening rows matched by closing rows, so the array has to be read from front to
 * back. A row that mirrors a setting names it by an enum value, which is looked up in the settings
 * struct the caller passes in. Nothing here changes at run time, so the answers depend on the row
 * index and those settings alone.
 */
#include "app/menu_table.h"

namespace {

using K = menu_kind;
using S = menu_setting;

// The builders fill whatever a row kind does not use with neutral values: command 0, no setting,
// value 0. Command 0 lies below menu_command_first, so a row that merely structures the menu
// cannot be taken for a command.
constexpr menu_entry menu(const char *label) { return {K::menu, 0, label, S::none, 0}; }
constexpr menu_entry submenu(const char *label) { return {K::submenu, 0, label, S::none, 0}; }
// End rows, like separators, have a null label, so code that reads labels must look at the kind
// first.
constexpr menu_entry end() { return {K::end, 0, nullptr, S::none, 0}; }
constexpr menu_entry item(int command, const char *label) { return {K::normal, command, label, S::none, 0}; }
constexpr menu_entry check(int command, const char *label, S setting) { return {K::check, command, label, setting, 0}; }
// The value is the number the setting holds, not the item's position or command: Vertical is
// command 21 with value 1, Horizontal is command 20 with value 2.
constexpr menu_entry radio(int command, const char *label, S setting, int value) {
  return {K::radio, command, label, setting, value};
}
constexpr menu_entry separator() { return {K::separator, 0, nullptr, S::none, 0}; }

// Theme codes shared by the button and background colour submenus, in menu order.
#define THEME_RADIOS(first, setting)                                                                 \
  radio(first + 0, "Red", setting, 2), radio(first + 1, "Brown", setting, 40),                      \
      radio(first + 2, "Yellow", setting, 0), radio(first + 3, "YGreen", setting, 50),              \
      radio(first + 4, "Green", setting, 60), radio(first + 5, "Cyan", setting, 70),                \
      radio(first + 6, "Blue", setting, 1), radio(first + 7, "Purple", setting, 80),                \
      radio(first + 8, "Grey", setting, 90)

// Each menu or submenu row needs its own end row, the submenu's before its menu's. Neighbouring
// radio rows count as one group, so two groups need another row between them; here submenu and end
// rows do that. THEME_RADIOS adds 0 to 8 to its first number: 45 takes commands 45 to 53 and 36
// takes 36 to 44, so other items must stay out of those ranges. Command 83 stands in two menus, so
// a command number may fit several rows, while an index names exactly one.
const menu_entry table[] = {
    menu("&File"),
    item(1, "&Connect"),
    item(2, "&Disconnect"),
    separator(),
    item(3, "&Save Logfile"),
    separator(),
    item(6, "C&lear Scrollback"),
    separator(),
    item(4, "Save and &Quit"),
    end(),

    menu("&Preferences"),
    submenu("Layout"),
    radio(7, "Embedded", S::current_layout, 0),
    radio(8, "Left Top", S::current_layout, 1),
    radio(9, "Left Bottom", S::current_layout, 2),
    end(),
    separator(),
    submenu("Group Display"),
    radio(19, "Off", S::group_status_display, 0),
    radio(21, "Vertical", S::group_status_display, 1),
    radio(20, "Horizontal", S::group_status_display, 2),
    check(22, "Bar Invert", S::group_status_inverted_bars),
    end(),
    check(14, "&Status Bar", S::status_bar),
    check(15, "S&ky Bar", S::sky_bar),
    check(16, "HP Bar", S::hpbar_enable),
    check(18, "Enemy HP Bar", S::enemy_hpbar_enable),
    check(17, "E&xp Bar", S::exp_display),
    check(25, "Show &Color Flash Events", S::colorflash_enable),
    separator(),
    check(23, "Tabbed &Channel Window", S::channel_window_enable),
    check(24, "D&uplicate Channel Sends in Main Window", S::channel_window_dupe),
    separator(),
    check(10, "&Popup Buttons", S::popup_display),
    check(13, "&Function Key Buttons", S::fkey_button_display),
    check(12, "&Direction Buttons", S::direction_button_enable),
    check(11, "&Hint Buttons", S::hint_button_enable),
    separator(),
    check(26, "Select &Last Command", S::cmd_pushthrough),
    check(28, "&Enable Local Echo", S::local_echo),
    check(27, "Command Separator", S::cmd_separator),
    check(29, "Move Using &Number Pad", S::keypad_walking),
    separator(),
    check(30, "Main Scrollbar", S::mw_scrollbar_enable),
    check(31, "Locking Scrollback", S::locking_scrollback_enable),
    check(32, "Enable URL Linking", S::url_hotlinking),
    separator(),
    check(34, "Enable Sounds", S::system_audio_enable),
    separator(),
    item(35, "Use Default Preferences"),
    end(),

    menu("&Themes"),
    submenu("Button Colors"),
    THEME_RADIOS(45, S::current_theme),
    end(),
    submenu("Background Colors"),
    THEME_RADIOS(36, S::current_background_theme),
    end(),
    submenu("Background Styles"),
    radio(54, "None", S::theme_bg_setting, 0),
    radio(55, "Solid", S::theme_bg_setting, 1),
    radio(56, "Maze1", S::theme_bg_setting, 2),
    radio(57, "Maze2", S::theme_bg_setting, 3),
    radio(58, "Maze3", S::theme_bg_setting, 5),
    radio(59, "Bubbles", S::theme_bg_setting, 4),
    end(),
    item(60, "Default Color/Background"),
    separator(),
    submenu("Font Colors"),
    radio(61, "Default", S::font_colors_setting, 0),
    radio(62, "ZMud Font Colors", S::font_colors_setting, 2),
    radio(63, "GMud Font Colors", S::font_colors_setting, 3),
    radio(64, "Bright Font Colors", S::font_colors_setting, 1),
    end(),
    item(65, "Bigger Font"),
    item(66, "Smaller Font"),
    check(33, "Compact Font", S::compact_mode),
    separator(),
    item(67, "Change &Font"),
    item(68, "Change &Button Font"),
    end(),

    menu("&Popups"),
    item(110, "Not Connected"),
    end(),

    menu("&Maps"),
    item(83, "&Online Maps"),
    separator(),
    check(69, "&Automap", S::automap_display),
    check(70, "Docked Map", S::automap_docked),
    separator(),
    item(71, "Big Map"),
    item(72, "Medium Map"),
    item(73, "Small Map"),
    separator(),
    item(74, "Increase Map Size"),
    item(75, "Decrease Map Size"),
    end(),

    menu("Online &Info"),
    item(79, "Vellmoor &Web Site"),
    item(80, "Player &Forums"),
    item(82, "&Help Search"),
    separator(),
    item(83, "&Maps"),
    item(86, "&Quests"),
    item(85, "S&pells and Skills"),
    item(84, "&Shops and Stores"),
    separator(),
    item(88, "Game &Rules"),
    item(89, "All &Commands"),
    item(90, "S&ocials"),
    item(91, "F.A.&Q."),
    separator(),
    item(92, "Recent &Changes"),
    end(),

    menu("&Help"),
    item(76, "&Keyboard Shortcuts"),
    item(77, "&Basic Commands"),
    item(78, "&More Commands"),
    separator(),
    item(93, "&About"),
    end(),
};

#undef THEME_RADIOS

// Follows the table by itself when rows are added or removed. Such a change shifts the index of
// later rows, so an index should not be stored beyond one run.
constexpr int table_size = sizeof table / sizeof table[0];

// The index of the first radio item of the group that holds `index`.
int radio_group_start(int index) {
  while (index > 0 && table[index - 1].kind == K::radio) index--;
  // For Horizontal the loop steps back over Vertical to Off and stops there, because the row
  // before Off is the submenu row. The result is a group start only if the given row is itself a
  // radio item.
  return index;
}

}  // namespace

int menu_table_size() { return table_size; }
// The index is not checked and must lie between 0 and menu_table_size() - 1. The reference stays
// valid for the whole run, since the table is static.
const menu_entry &menu_table_entry(int index) { return table[index]; }

// The switch names every enumerator and has no default, so a compiler that warns about unhandled
// enumerators can point here when a setting is added to the enum but not to this list.
int menu_setting_value(const mw_settings &s, menu_setting setting) {
  switch (setting) {
    case S::none: return 0;
    case S::current_layout: return s.current_layout;
    case S::group_status_display: return s.group_status_display;
    case S::group_status_inverted_bars: return s.group_status_inverted_bars;
    case S::status_bar: return s.status_bar;
    case S::sky_bar: return s.sky_bar;
    case S::hpbar_enable: return s.hpbar_enable;
    case S::enemy_hpbar_enable: return s.enemy_hpbar_enable;
    case S::exp_display: return s.exp_display;
    case S::colorflash_enable: return s.colorflash_enable;
    case S::channel_window_enable: return s.channel_window_enable;
    case S::channel_window_dupe: return s.channel_window_dupe;
    case S::popup_display: return s.popup_display;
    case S::fkey_button_display: return s.fkey_button_display;
    case S::direction_button_enable: return s.direction_button_enable;
    case S::hint_button_enable: return s.hint_button_enable;
    case S::cmd_pushthrough: return s.cmd_pushthrough;
    case S::local_echo: return s.local_echo;
    case S::cmd_separator: return s.cmd_separator;
    case S::keypad_walking: return s.keypad_walking;
    case S::mw_scrollbar_enable: return s.mw_scrollbar_enable;
    case S::locking_scrollback_enable: return s.locking_scrollback_enable;
    case S::url_hotlinking: return s.url_hotlinking;
    case S::system_audio_enable: return s.system_audio_enable;
    case S::current_theme: return s.current_theme;
    case S::current_background_theme: return s.current_background_theme;
    case S::theme_bg_setting: return s.theme_bg_setting;
    case S::font_colors_setting: return s.font_colors_setting;
    case S::compact_mode: return s.compact_mode;
    case S::automap_display: return s.automap_display;
    case S::automap_docked: return s.automap_docked;
  }
  // Reached only by a value that is none of the enumerators; it then reads as 0, the same as no
  // setting.
  return 0;
}

// Check items depend on their own setting alone, while a radio item may also depend on the other
// items of its group.
bool menu_entry_marked(int index, const mw_settings &settings) {
  const menu_entry &entry = table[index];
  if (entry.kind == K::check) return menu_setting_value(settings, entry.setting) != 0;
  if (entry.kind != K::radio) return false;
  const int value = menu_setting_value(settings, entry.setting);
  if (entry.value == value) return true;
  const int first = radio_group_start(index);
  // Only the first item can stand in for an unmatched group, so the others are done here without a
  // scan.
  if (index != first) return false;
  // Looks for a sibling that matches before the first item takes the mark. With current_theme 0,
  // Red (value 2) is first, but the scan finds Yellow (value 0) and Red stays unmarked. With a
  // value of 7 no item matches, and Red gets the mark.
  for (int i = first; i < table_size && table[i].kind == K::radio; i++)
    if (table[i].value == value) return false;
  return true;
}

bool menu_entry_enabled(int index, const mw_settings &settings) {
  const int command = table[index].command;
  if (command == menu_command_popups_placeholder) return false;
  // Compares a range, so the five map-size commands 71 to 75 must stay consecutive and no other
  // item may get a number among them. Docking plays no part: the items work on a floating map as
  // well as on a docked one.
  if (command >= menu_command_big_map && command <= menu_command_decrease_map_size) return settings.automap_display;
  return true;
}
