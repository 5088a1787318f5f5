// The input line's key bindings as a plain function: a key press and the state
// it meets decide one action. The toolkit control translates its key codes into
// input_key values and runs the action (input_line_logic).
#pragma once

#include <string>

#include "config/option_table.h"

// Printable keys use their character (letters in upper case, the unshifted
// character for the others); the rest use these codes.
enum input_key : int {
  key_backspace = 8,
  key_tab = 9,
  key_enter = 13,
  key_escape = 27,
  key_left = 0x1000,
  key_right,
  key_up,
  key_down,
  key_home,
  key_end,
  key_page_up,
  key_page_down,
  key_insert,
  key_delete,
  key_begin,  // keypad 5 with Num Lock off (Begin or Clear)
  key_f1 = 0x1100,
  key_f12 = key_f1 + 11,
  key_other = 0x1200,
};

struct key_press {
  int code = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool meta = false;
  // From the numeric keypad (arrows, Home, End, pages, Begin, Enter, + and -).
  bool keypad = false;
};

// What the decision needs to know besides the key.
struct key_context {
  // A key was down and not yet released before this press (auto-repeat), and
  // whether Ctrl and which key were part of that earlier press.
  bool key_down_pending = false;
  bool last_key_ctrl = false;
  int last_key = 0;

  bool keypad_walking = false;
  bool cmd_pushthrough = false;
  bool locking_scrollback = false;
  bool logged_in = false;

  bool text_empty = true;
  bool whole_text_selected = false;
  bool has_selection = false;
  bool caret_at_start = true;
  bool caret_at_end = true;

  bool main_locked = false;
  bool main_has_selection = false;
  bool channel_locked = false;
};

enum class key_action {
  pass_to_control,  // ordinary editing (unlock_main may come first)
  consume,          // swallowed without effect
  walk,             // send_command (text, echo), following the main display first
  selection_to_start,
  selection_to_history,  // caret to end, history_up twice
  copy_selection,
  clear_line_and_main_selection,
  send_interrupt,  // clear the line, send 0x03, follow
  send_suspend,    // clear the line, send 0x1A, follow
  clear_input,
  paste,
  toggle_option,  // option
  lock_main,
  follow_main,
  follow_channel,
  bigger_font,
  smaller_font,
  change_channel_height,  // amount
  automap_smaller,
  automap_larger,
  change_input_height,  // amount
  toggle_popup,         // amount: the popup number
  send_line,
  escape_clear,  // clear the line and both displays' selections
  history_up,
  history_down,
  page_up,
  page_down,
  function_key,  // send_command (text, no echo), then follow
  open_find,     // the find field for the scrollback
};

struct key_decision {
  key_action action = key_action::pass_to_control;
  // For pass_to_control: unfreeze the main display first.
  bool unlock_main = false;
  // walk and send_line: the main display follows first when it is locked.
  bool follow_first = false;
  int amount = 0;
  char_option option = OPT_KEYPAD_WALKING;
  std::string text;
};

key_decision decide_key_action(const key_press &press, const key_context &context);

// The command a keypad key walks with, or null when the key does not walk.
const char *keypad_walk_command(const key_press &press);
// "f01".."f12" with the c or s prefix; empty when the key is not a function key
// or Alt leaves it to the system.
std::string function_key_alias(const key_press &press);
