// What each menu command does, as a table: the option commands change the
// configuration store through its setters (which keep marks, panels and the
// status report in step); the others print into the main scrollback, talk to
// the game connection or ask the window for what only a window can do
// (dialogs, the automap, the popups, the browser).
#pragma once

#include <string>

#include "config/char_cfg.h"

class SConfig;
class brel_command_target;

enum class menu_effect {
  connect,
  disconnect,
  save_logfile,
  save_and_quit,
  verify_exit,
  clear_scrollback,
  toggle_option,    // the option flips
  set_option,       // the option takes value
  system_audio,     // the system config's sound switch flips
  reset_defaults,   // every option back to its default
  default_theme,    // button theme Blue, background Red, style Maze2
  font_colors,      // colour scheme value for the text that follows
  bigger_font,
  smaller_font,
  change_font,
  change_button_font,
  automap,          // the window's automap answers
  web_page,
  keyboard_shortcuts,
  basic_commands,
  more_commands,
  about,
  popups,           // the window's popup manager answers
};

enum class web_host { site, info };

struct menu_command_effect {
  int command;
  menu_effect effect;
  char_option option = OPTION_COUNT;  // toggle_option, set_option
  int value = 0;                      // set_option; the scheme of font_colors
  web_host host = web_host::site;     // web_page
  const char *path = nullptr;         // web_page: the page on its host
  const char *message = nullptr;      // web_page: what the scrollback says on success
};

// The effect of a command number, or null for numbers no menu item carries.
const menu_command_effect *find_menu_command_effect(int command);

// What only the window can do for a menu command.
class menu_window {
 public:
  virtual ~menu_window() = default;
  // The confirmations of leaving (they decide by login state themselves).
  virtual void verify_disconnect() = 0;
  virtual void save_and_quit() = 0;
  virtual void verify_program_exit() = 0;
  // Asks for a file and saves the main scrollback's log there.
  virtual void save_logfile() = 0;
  // The font dialogs, preset with the font they change.
  virtual void change_font() = 0;
  virtual void change_button_font() = 0;
  virtual void automap_command(int command) = 0;
  virtual void popup_command(int command) = 0;
  // 1 when the browser started; 0 after queueing an apology.
  virtual int open_browser(const char *url) = 0;
};

// Runs a menu command; false for a number without an effect.
bool run_menu_command(int command, brel_command_target &target, menu_window &window, SConfig &config);

// The address of a web page command: "http://" host [":8080"] path.
std::string web_page_address(const menu_command_effect &page);

// Main font sizes the font commands step between. At the largest (a line about
// 96 pixels high) the window at its first size still shows a few lines of text.
constexpr int smallest_main_font_size = 3;
constexpr int largest_main_font_size = 72;
// The size one step bigger or smaller; the same size at the bound.
int bigger_main_font_size(int size);
int smaller_main_font_size(int size);
