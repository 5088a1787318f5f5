/*
 * Maps menu command numbers to effects and carries them out. run_menu_command looks the number up
 * in a constant table, then dispatches on the effect: option changes go to the SConfig, text and
 * connection requests to the target, and dialogs, automap, popups and browser to the window. Small
 * constexpr builders fill the rows, each setting the fields its effect reads and leaving the
 * others at their defaults. The file keeps no changing state of its own.
 */
#include "app/menu_commands.h"

#include "app/menu_help_texts.h"
#include "config/sconfig.h"
#include "input/brel_command_target.h"
#include "net/server_settings.h"
#include "text/ansi_color_schemes.h"

namespace {

using E = menu_effect;

// For effects that need no data beyond the command number.
constexpr menu_command_effect run(int command, menu_effect effect) { return {command, effect}; }
constexpr menu_command_effect toggle(int command, char_option option) {
  return {command, E::toggle_option, option};
}
constexpr menu_command_effect value(int command, char_option option, int v) {
  return {command, E::set_option, option, v};
}
// v is both the stored setting and the index into scheme_names, so it has to stay below
// ansi_scheme_count.
constexpr menu_command_effect scheme(int command, int v) { return {command, E::font_colors, OPTION_COUNT, v}; }
// path and message are kept as pointers, so pass literals or other text that lasts as long as the
// table.
constexpr menu_command_effect page(int command, web_host host, const char *path, const char *message) {
  return {command, E::web_page, OPTION_COUNT, 0, host, path, message};
}

// Theme codes in the menu order of the colour submenus: Red, Brown, Yellow,
// YGreen, Green, Cyan, Blue, Purple, Grey.
#define THEME_VALUES(first, option)                                                                       \
  value(first + 0, option, 2), value(first + 1, option, 40), value(first + 2, option, 0),               \
      value(first + 3, option, 50), value(first + 4, option, 60), value(first + 5, option, 70),         \
      value(first + 6, option, 1), value(first + 7, option, 80), value(first + 8, option, 90)

// Numbers must be unique, because the lookup stops at the first match. They need not be
// contiguous: 81, 87 and 110 have no row and so no effect. A THEME_VALUES line fills nine numbers,
// 36 to 44 and 45 to 53; command 51 is 45 + 6 and therefore stores theme code 1.
const menu_command_effect effects[] = {
    run(1, E::connect),
    run(2, E::disconnect),
    run(3, E::save_logfile),
    run(4, E::save_and_quit),
    run(5, E::verify_exit),
    run(6, E::clear_scrollback),
    value(7, OPT_CURRENT_LAYOUT, 0),
    value(8, OPT_CURRENT_LAYOUT, 1),
    value(9, OPT_CURRENT_LAYOUT, 2),
    toggle(10, OPT_POPUP_DISPLAY),
    toggle(11, OPT_HINT_BUTTON_ENABLE),
    toggle(12, OPT_DIRECTION_BUTTON_ENABLE),
    toggle(13, OPT_FKEY_BUTTON_DISPLAY),
    toggle(14, OPT_STATUS_BAR),
    toggle(15, OPT_SKY_BAR),
    toggle(16, OPT_HPBAR_ENABLE),
    toggle(17, OPT_EXP_DISPLAY),
    toggle(18, OPT_ENEMY_HPBAR_ENABLE),
    value(19, OPT_GROUP_STATUS_DISPLAY, 0),
    value(20, OPT_GROUP_STATUS_DISPLAY, 2),
    value(21, OPT_GROUP_STATUS_DISPLAY, 1),
    toggle(22, OPT_GROUP_STATUS_INVERTED_BARS),
    toggle(23, OPT_CHANNEL_WINDOW_ENABLE),
    toggle(24, OPT_CHANNEL_WINDOW_DUPE),
    toggle(25, OPT_COLORFLASH_ENABLE),
    toggle(26, OPT_CMD_PUSHTHROUGH),
    toggle(27, OPT_CMD_SEPARATOR),
    toggle(28, OPT_LOCAL_ECHO),
    toggle(29, OPT_KEYPAD_WALKING),
    toggle(30, OPT_MW_SCROLLBAR_ENABLE),
    toggle(31, OPT_LOCKING_SCROLLBACK_ENABLE),
    toggle(32, OPT_URL_HOTLINKING),
    toggle(33, OPT_COMPACT_MODE),
    run(34, E::system_audio),
    run(35, E::reset_defaults),
    THEME_VALUES(36, OPT_CURRENT_BACKGROUND_THEME),
    THEME_VALUES(45, OPT_CURRENT_THEME),
    value(54, OPT_THEME_BG_SETTING, 0),
    value(55, OPT_THEME_BG_SETTING, 1),
    value(56, OPT_THEME_BG_SETTING, 2),
    value(57, OPT_THEME_BG_SETTING, 3),
    value(58, OPT_THEME_BG_SETTING, 5),
    value(59, OPT_THEME_BG_SETTING, 4),
    run(60, E::default_theme),
    scheme(61, 0),
    scheme(62, 2),
    scheme(63, 3),
    scheme(64, 1),
    run(65, E::bigger_font),
    run(66, E::smaller_font),
    run(67, E::change_font),
    run(68, E::change_button_font),
    run(69, E::automap),
    run(70, E::automap),
    run(71, E::automap),
    run(72, E::automap),
    run(73, E::automap),
    run(74, E::automap),
    run(75, E::automap),
    run(76, E::keyboard_shortcuts),
    run(77, E::basic_commands),
    run(78, E::more_commands),
    page(79, web_host::site, "/?sk", "\nOpening the main Vellmoor web page in your browser..."),
    page(80, web_host::site, "/forum", "\nOpening the Vellmoor Player Forums in your browser..."),
    page(82, web_host::info, "/help", "\nOpening the help page search engine in your browser..."),
    page(83, web_host::site, "/maps?sk", "\nOpening the Vellmoor Maps page in your web browser..."),
    page(84, web_host::info, "/shops", "\nOpening the Vellmoor Stores and Shops page in your web browser..."),
    page(85, web_host::info, "/spells", "\nOpening the Vellmoor Spells and Skills page in your web browser..."),
    page(86, web_host::site, "/quests?sk", "\nOpening the Vellmoor Quest Guides in your web browser..."),
    page(88, web_host::info, "/rules", "\nOpening the Vellmoor Rules in your web browser..."),
    page(89, web_host::info, "/commands", "\nOpening the Vellmoor Command list in your web browser..."),
    page(90, web_host::info, "/socials", "\nOpening the Vellmoor Social list in your web browser..."),
    page(91, web_host::info, "/faq", "\nOpening the Vellmoor FAQ in your web browser..."),
    page(92, web_host::info, "/changes", "\nOpening the Vellmoor Changelog in your web browser..."),
    run(93, E::about),
    // The Popups menu: one item per popup window, then Reset Window Positions.
    run(94, E::popups), run(95, E::popups), run(96, E::popups), run(97, E::popups), run(98, E::popups),
    run(99, E::popups), run(100, E::popups), run(101, E::popups), run(102, E::popups), run(103, E::popups),
    run(104, E::popups), run(105, E::popups), run(106, E::popups), run(107, E::popups), run(108, E::popups),
    run(109, E::popups), run(111, E::popups),
};

#undef THEME_VALUES

// Indexed by scheme value, not by menu order: command 62 carries 2 and reports "ZMud-style",
// command 64 carries 1 and reports "bright".
const char *const scheme_names[ansi_scheme_count] = {"default", "bright", "ZMud-style", "GMud-style"};

// The order matters: the target is readied first, then the text is added, then shown.
void client_message(brel_command_target &target, const char *text) {
  target.begin_client_message();
  target.display_add_text(text);
  target.display_redraw();
}

// Connecting takes the same route as a typed "connect", but without echo. The check comes first
// because that word is a client command only while disconnected.
void connect(brel_command_target &target) {
  if (target.is_connected())
    client_message(target, "\nYou are already connected to the server.\n");
  else
    target.send_command("connect", false);
  target.display_redraw();
}

// Does not drop the connection itself; with one open, the decision is left to the window's
// confirmation.
void disconnect(brel_command_target &target, menu_window &window) {
  if (!target.is_connected())
    client_message(target, "\nYou are not connected to the server.\n");
  else
    window.verify_disconnect();
  target.display_redraw();
}

// The message comes after both clears, otherwise it would be wiped along with the old text.
void clear_scrollback(brel_command_target &target) {
  target.display_clear();
  target.clear_channels();
  client_message(target, "\n\nScrollback cleared.\n\n");
}

// Two steps are needed: one stores the choice in the configuration, the other switches the scheme
// in use. Both come before the message, which announces the change by name.
void font_colors(brel_command_target &target, SConfig &config, int scheme) {
  config.set_font_colors_setting(scheme);
  set_ansi_color_scheme(scheme);
  target.begin_client_message();
  target.display_add_text("\n\nFuture text will now use ");
  target.display_add_text(scheme_names[scheme]);
  target.display_add_text(" ansi colors.\n\n");
  target.display_redraw();
}

// The scrollback reports success only. When open_browser returns 0 the window has already queued
// its own message, so nothing is added here. The temporary address string lives until the call
// returns, which is as long as its c_str() is needed.
void web_page(brel_command_target &target, menu_window &window, const menu_command_effect &page) {
  if (!window.open_browser(web_page_address(page).c_str())) return;
  target.begin_client_message();
  target.display_add_text("\n");
  target.display_add_text(page.message);
  target.display_add_text("\n");
  target.display_redraw();
}

// The same values as picking commands 51 (theme 1), 36 (background 2) and 57 (style 3) one after
// another.
void default_theme(SConfig &config) {
  config.set_current_theme(1);
  config.set_current_background_theme(2);
  config.set_theme_bg_setting(3);
}

}  // namespace

// A linear search; the result points into the constant table, so it stays valid and must not be
// freed.
const menu_command_effect *find_menu_command_effect(int command) {
  for (const menu_command_effect &e : effects)
    if (e.command == command) return &e;
  return nullptr;
}

std::string web_page_address(const menu_command_effect &page) {
  std::string address = "http://";
  if (page.host == web_host::site) {
    address += web_site_host();
  } else {
    address += info_server_host();
    address += ":8080";
  }
  return address + (page.path ? page.path : "");
}

// 71 becomes 72 and 72 stays. A size already above the bound is returned unchanged, not pulled
// down to it.
int bigger_main_font_size(int size) { return size >= largest_main_font_size ? size : size + 1; }

// 4 becomes 3 and 3 stays. A size below the bound is also returned unchanged, so asking for a
// smaller font never enlarges it.
int smaller_main_font_size(int size) {
  if (size <= smallest_main_font_size) return size;
  return size - 1 < smallest_main_font_size ? smallest_main_font_size : size - 1;
}

// The result says whether the number has a row, not whether the action succeeded: a web page that
// fails to open still returns true.
bool run_menu_command(int command, brel_command_target &target, menu_window &window, SConfig &config) {
  const menu_command_effect *e = find_menu_command_effect(command);
  if (!e) return false;
  // There is no default branch. An effect added to menu_effect needs a case here, or its command
  // would do nothing and still return true.
  switch (e->effect) {
    case E::connect: connect(target); break;
    case E::disconnect: disconnect(target, window); break;
    case E::save_logfile: window.save_logfile(); break;
    case E::save_and_quit: window.save_and_quit(); break;
    case E::verify_exit: window.verify_program_exit(); break;
    case E::clear_scrollback: clear_scrollback(target); break;
    // Any nonzero value counts as on and becomes 0; 0 becomes 1.
    case E::toggle_option: config.set_option(e->option, config.get_option(e->option) ? 0 : 1); break;
    case E::set_option: config.set_option(e->option, e->value); break;
    // Flipped through its own getter and setter, since this switch is not a char_option.
    case E::system_audio: config.SetSystemAudio(config.GetSystemAudio() ? 0 : 1); break;
    case E::reset_defaults: config.reset_to_defaults(); break;
    case E::default_theme: default_theme(config); break;
    case E::font_colors: font_colors(target, config, e->value); break;
    case E::bigger_font: target.bigger_font(); break;
    case E::smaller_font: target.smaller_font(); break;
    case E::change_font: window.change_font(); break;
    case E::change_button_font: window.change_button_font(); break;
    // Commands 69 to 75 share this effect, so the number is passed on for the window to tell them
    // apart. The popups case does the same.
    case E::automap: window.automap_command(command); break;
    case E::web_page: web_page(target, window, *e); break;
    case E::keyboard_shortcuts: write_keyboard_shortcuts(target); break;
    // The string is the line sent to the server once logged in; before that it goes unused and a
    // local notice is printed.
    case E::basic_commands: write_in_game_help(target, "help"); break;
    case E::more_commands: write_in_game_help(target, "help me"); break;
    case E::about: write_about(target); break;
    case E::popups: window.popup_command(command); break;
  }
  return true;
}
