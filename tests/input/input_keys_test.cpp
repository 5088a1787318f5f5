/*
 * Checks, row by row, which action a key press leads to, for the input line (decide_key_action)
 * and for the find field (decide_find_key). Both are called as plain functions: no control, window
 * or command target takes part, and everything a decision depends on is passed in. The helpers key
 * and context build those inputs from short strings so that a binding fits on one row. What the
 * actions then do to the line is tested elsewhere, so a changed binding needs its row changed
 * here, and a new one needs a new row.
 */
#include "input/input_keys.h"
#include "input/find_field_keys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Modifiers as letters: c Ctrl, s Shift, a Alt, m meta, k keypad.
key_press key(int code, const char *modifiers = "") {
  // The letters may come in any order and combine, so "ck" is Ctrl with a keypad key. Other
  // letters are ignored without an error. Letter keys are given by their capital, as in key('C',
  // "c"), whether or not Shift is held.
  key_press press;
  press.code = code;
  for (const char *m = modifiers; *m; m++) {
    press.ctrl |= *m == 'c';
    press.shift |= *m == 's';
    press.alt |= *m == 'a';
    press.meta |= *m == 'm';
    press.keypad |= *m == 'k';
  }
  return press;
}

// The caret sits inside a non-empty line unless the words say otherwise:
// walk push lockscroll login pending lastctrl sel all start end empty locked mainsel chlocked.
key_context context(const char *words, int last_key = 0) {
  // These values describe the usual case, a caret in the middle of some text, so a row names only
  // what differs from it. A held key is described by "pending" together with last_key, plus
  // "lastctrl" if Ctrl was down for the earlier press.
  key_context c;
  c.text_empty = false;
  c.caret_at_start = false;
  c.caret_at_end = false;
  c.last_key = last_key;
  std::istringstream in(words);
  std::string w;
  // Words add up, and some set several fields: "all" also sets has_selection, and "empty" puts the
  // caret at the start and at the end at once, since both are true of an empty line. An unknown
  // word fails the test, so a misspelt one cannot quietly leave a row testing the default context.
  while (in >> w) {
    if (w == "walk") c.keypad_walking = true;
    else if (w == "push") c.cmd_pushthrough = true;
    else if (w == "lockscroll") c.locking_scrollback = true;
    else if (w == "login") c.logged_in = true;
    else if (w == "pending") c.key_down_pending = true;
    else if (w == "lastctrl") c.last_key_ctrl = true;
    else if (w == "sel") c.has_selection = true;
    else if (w == "all") c.has_selection = c.whole_text_selected = true;
    else if (w == "start") c.caret_at_start = true;
    else if (w == "end") c.caret_at_end = true;
    else if (w == "empty") c.text_empty = c.caret_at_start = c.caret_at_end = true;
    else if (w == "locked") c.main_locked = true;
    else if (w == "mainsel") c.main_has_selection = true;
    else if (w == "chlocked") c.channel_locked = true;
    else ADD_FAILURE() << "unknown context word " << w;
  }
  return c;
}

// The defaults are also expectations: a row that leaves out amount, text or unlock requires the
// decision to return 0, an empty string and false.
struct key_case {
  const char *name;
  key_press press;
  key_context context;
  key_action action;
  // Holds the popup number, where Ctrl+1 to Ctrl+9 give 1 to 9 and Ctrl+0 gives 10, or the signed
  // change in height: 5 for the channel window and 12 for the input window.
  int amount = 0;
  // Holds the command for a walking key or the name for a function key. The number has two digits:
  // key_f1 + 2 is "f03", with Ctrl or Meta "cf03", and Shift+F12 is "sf12".
  std::string text = "";
  // True only where a key goes on to the control while the main display is locked and locking
  // scrollback is off. Ctrl+F on a locked display expects false, because opening the find field
  // must keep the display frozen.
  bool unlock = false;
  // Compared only when the action is toggle_option, so the default here is just a filler for the
  // other rows.
  char_option option = OPT_KEYPAD_WALKING;
};

// The option is the last field, so a plain row would have to spell out amount, text and unlock to
// reach it. This sets it by name after the rest have taken their defaults.
key_case option_case(const char *name, key_press press, char_option option) {
  key_case c{name, press, context(""), key_action::toggle_option};
  c.option = option;
  return c;
}

using A = key_action;

// Many rows come in pairs that pin down which rule wins. Keypad 8 walks only with the option on
// and without Shift or Ctrl: Shift turns it into history_up and Ctrl into page_up. A held key is
// consumed, but for a Ctrl key the earlier press must have been the same key with Ctrl down: after
// a plain D, Ctrl+D still sends a break. Ctrl+Backspace is exempt and repeats, so that holding it
// goes on deleting.
TEST(KeyBindings, EveryKeyDecidesItsAction) {
  // Ctrl+C tries three things in order: copy a selection in the line, else clear the line and the
  // main display's selection, else send a break. Ctrl+Q and Escape release the main display before
  // the channel; with neither frozen, Ctrl+Q does nothing and Escape clears the line. With the
  // whole line selected, Left and Home go to the start only under pushthrough, while Up takes
  // selection_to_history with or without it, unless Shift is held.
  const key_case cases[] = {
      // Keypad walking, Num Lock off.
      {"kp8 walks", key(key_up, "k"), context("walk"), A::walk, 0, "north"},
      {"held kp8 walks once", key(key_up, "k"), context("walk pending", key_up), A::consume},
      {"kp7", key(key_home, "k"), context("walk"), A::walk, 0, "northwest"},
      {"kp9", key(key_page_up, "k"), context("walk"), A::walk, 0, "northeast"},
      {"kp4", key(key_left, "k"), context("walk"), A::walk, 0, "west"},
      {"kp6", key(key_right, "k"), context("walk"), A::walk, 0, "east"},
      {"kp1", key(key_end, "k"), context("walk"), A::walk, 0, "southwest"},
      {"kp2", key(key_down, "k"), context("walk"), A::walk, 0, "south"},
      {"kp3", key(key_page_down, "k"), context("walk"), A::walk, 0, "southeast"},
      {"kp5", key(key_begin, "k"), context("walk"), A::walk, 0, "scan -sk"},
      {"kp+", key('+', "k"), context("walk"), A::walk, 0, "up"},
      {"kp-", key('-', "k"), context("walk"), A::walk, 0, "down"},
      {"shift kp8 does not walk", key(key_up, "sk"), context("walk"), A::history_up},
      {"kp8 without the option", key(key_up, "k"), context(""), A::history_up},
      {"arrow up is no keypad key", key(key_up), context("walk"), A::history_up},
      {"plain + is no keypad key", key('+'), context("walk"), A::pass_to_control},
      {"ctrl kp8 pages", key(key_up, "ck"), context("walk"), A::page_up},
      // The whole line selected after a send.
      {"left leaves the selection", key(key_left), context("all push"), A::selection_to_start},
      {"home leaves the selection", key(key_home), context("all push"), A::selection_to_start},
      {"kp home leaves the selection", key(key_home, "k"), context("all push"), A::selection_to_start},
      {"left without pushthrough edits", key(key_left), context("all"), A::pass_to_control},
      {"up from the selection", key(key_up), context("all"), A::selection_to_history},
      {"shift up from the selection", key(key_up, "s"), context("all"), A::history_up},
      // Ctrl bindings.
      {"ctrl-c copies a selection", key('C', "c"), context("sel mainsel"), A::copy_selection},
      {"ctrl-c clears the display selection", key('C', "c"), context("mainsel"), A::clear_line_and_main_selection},
      {"ctrl-c sends a break", key('C', "c"), context(""), A::send_interrupt},
      {"ctrl-shift-c", key('C', "cs"), context(""), A::send_interrupt},
      {"ctrl-d", key('D', "c"), context("sel"), A::send_interrupt},
      {"ctrl-backslash", key('\\', "c"), context(""), A::send_suspend},
      {"ctrl-k", key('K', "c"), context(""), A::clear_input},
      {"ctrl-f opens the find field", key('F', "c"), context("locked"), A::open_find},
      {"ctrl-shift-f too", key('F', "cs"), context(""), A::open_find},
      {"held ctrl-f opens it once", key('F', "c"), context("pending lastctrl", 'F'), A::consume},
      {"plain f is typed", key('F'), context("locked"), A::pass_to_control, 0, "", true},
      {"ctrl-v", key('V', "cs"), context(""), A::paste},
      {"ctrl-s", key('S', "c"), context(""), A::lock_main},
      {"ctrl-z", key('Z', "c"), context(""), A::lock_main},
      {"ctrl-q follows the main display", key('Q', "c"), context("locked chlocked"), A::follow_main},
      {"ctrl-q follows the channel", key('Q', "c"), context("chlocked"), A::follow_channel},
      {"ctrl-q with nothing frozen", key('Q', "c"), context(""), A::consume},
      {"ctrl +", key('+', "c"), context(""), A::bigger_font},
      {"ctrl =", key('=', "c"), context(""), A::bigger_font},
      {"ctrl kp+", key('+', "ck"), context("walk"), A::bigger_font},
      {"ctrl-shift =", key('=', "cs"), context(""), A::change_channel_height, 5},
      {"ctrl -", key('-', "c"), context(""), A::smaller_font},
      {"ctrl _", key('_', "c"), context(""), A::smaller_font},
      {"ctrl-shift -", key('-', "cs"), context(""), A::change_channel_height, -5},
      {"ctrl [", key('[', "c"), context(""), A::automap_smaller},
      {"ctrl ]", key(']', "c"), context(""), A::automap_larger},
      {"ctrl-shift [", key('[', "cs"), context(""), A::change_input_height, -12},
      {"ctrl-shift ]", key(']', "cs"), context(""), A::change_input_height, 12},
      {"ctrl-1", key('1', "c"), context(""), A::toggle_popup, 1},
      {"ctrl-9", key('9', "c"), context(""), A::toggle_popup, 9},
      {"ctrl-0", key('0', "c"), context(""), A::toggle_popup, 10},
      {"ctrl-shift-0", key('0', "cs"), context(""), A::consume},
      {"ctrl-shift-6", key('6', "cs"), context(""), A::consume},
      {"held ctrl-d", key('D', "c"), context("pending lastctrl", 'D'), A::consume},
      {"held ctrl-backspace repeats", key(key_backspace, "c"), context("pending lastctrl", key_backspace),
       A::pass_to_control},
      {"ctrl-d after a plain d", key('D', "c"), context("pending", 'D'), A::send_interrupt},
      {"ctrl-d while another ctrl key is held", key('D', "c"), context("pending lastctrl", 'E'), A::send_interrupt},
      {"unbound ctrl key", key('A', "c"), context(""), A::pass_to_control},
      // Caret guards.
      {"backspace at the start", key(key_backspace), context("start"), A::consume},
      {"backspace over a selection at the start", key(key_backspace), context("start sel"), A::pass_to_control},
      {"left at the start", key(key_left), context("start"), A::consume},
      {"home at the start", key(key_home), context("start"), A::consume},
      {"kp home at the start", key(key_home, "k"), context("start"), A::consume},
      {"ctrl-left at the start", key(key_left, "c"), context("start"), A::consume},
      {"right at the end", key(key_right), context("end"), A::consume},
      {"kp end at the end", key(key_end, "k"), context("end"), A::consume},
      {"right inside the line", key(key_right), context(""), A::pass_to_control},
      // Enter, Escape, paging.
      {"enter", key(key_enter), context(""), A::send_line},
      {"kp enter", key(key_enter, "k"), context(""), A::send_line},
      {"ctrl-enter", key(key_enter, "c"), context(""), A::pass_to_control},
      {"escape unfreezes the main display", key(key_escape), context("locked chlocked"), A::follow_main},
      {"escape unfreezes the channel", key(key_escape), context("chlocked"), A::follow_channel},
      {"escape clears", key(key_escape), context(""), A::escape_clear},
      {"ctrl-up", key(key_up, "c"), context(""), A::page_up},
      {"page up", key(key_page_up), context(""), A::page_up},
      {"down", key(key_down, "s"), context(""), A::history_down},
      {"ctrl-down", key(key_down, "c"), context(""), A::page_down},
      {"page down", key(key_page_down), context(""), A::page_down},
      // Function keys while logged in.
      {"f3", key(key_f1 + 2), context("login"), A::function_key, 0, "f03"},
      {"ctrl-f3", key(key_f1 + 2, "c"), context("login"), A::function_key, 0, "cf03"},
      {"ctrl-alt-f5", key(key_f1 + 4, "ca"), context("login"), A::function_key, 0, "cf05"},
      {"meta-f3", key(key_f1 + 2, "m"), context("login"), A::function_key, 0, "cf03"},
      {"shift-f12", key(key_f12, "s"), context("login"), A::function_key, 0, "sf12"},
      {"alt-f3 is the system's", key(key_f1 + 2, "a"), context("login"), A::pass_to_control},
      {"f3 before login", key(key_f1 + 2), context(""), A::pass_to_control},
      // Everything else edits, unfreezing unless locking is on.
      {"a letter unfreezes", key('A'), context("locked"), A::pass_to_control, 0, "", true},
      {"a letter with locking scrollback", key('A'), context("locked lockscroll"), A::pass_to_control},
      {"ctrl-enter unfreezes", key(key_enter, "c"), context("locked"), A::pass_to_control, 0, "", true},
      option_case("ctrl-m", key('M', "c"), OPT_AUTOMAP_DISPLAY),
      option_case("ctrl-p", key('P', "c"), OPT_HPBAR_ENABLE),
      option_case("ctrl-shift-1", key('1', "cs"), OPT_AUTOMAP_DISPLAY),
      option_case("ctrl-shift-2", key('2', "cs"), OPT_GROUP_STATUS_DISPLAY),
      option_case("ctrl-shift-3", key('3', "cs"), OPT_HPBAR_ENABLE),
      option_case("ctrl-shift-4", key('4', "cs"), OPT_ENEMY_HPBAR_ENABLE),
      option_case("ctrl-shift-5", key('5', "cs"), OPT_EXP_DISPLAY),
      option_case("ctrl-shift-7", key('7', "cs"), OPT_FKEY_BUTTON_DISPLAY),
      option_case("ctrl-shift-8", key('8', "cs"), OPT_POPUP_DISPLAY),
      option_case("ctrl-shift-9", key('9', "cs"), OPT_MW_SCROLLBAR_ENABLE),
  };
  for (const key_case &c : cases) {
    // Adds the row's name to each failure message below. As these are EXPECT checks, one run
    // reports every wrong row and not just the first.
    SCOPED_TRACE(c.name);
    // Nothing carries over from one row to the next, so the rows can be reordered freely.
    key_decision d = decide_key_action(c.press, c.context);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.amount, c.amount);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.unlock_main, c.unlock);
    if (c.action == A::toggle_option) EXPECT_EQ(d.option, c.option);
  }
}

// The find field's keys: stepping and closing, never a line sent; all else edits the pattern.
TEST(FindFieldKeys, EveryKeyDecidesItsAction) {
  using F = find_key_action;
  // The rows have no context because decide_find_key takes the press alone. Shift reverses the
  // direction for Enter and for Ctrl+F. The letter F steps only with Ctrl down, and with Shift
  // alone it is typed into the pattern; Ctrl+V counts as an edit, so pasting is left to the field.
  const struct {
    const char *name;
    key_press press;
    F action;
  } cases[] = {
      {"enter: older", key(key_enter), F::older},
      {"keypad enter: older", key(key_enter, "k"), F::older},
      {"shift-enter: newer", key(key_enter, "s"), F::newer},
      {"escape closes", key(key_escape), F::close},
      {"up: older", key(key_up), F::older},
      {"down: newer", key(key_down), F::newer},
      {"ctrl-f again: older", key('F', "c"), F::older},
      {"ctrl-shift-f: newer", key('F', "cs"), F::newer},
      {"a letter edits", key('G'), F::edit},
      {"f edits", key('F', "s"), F::edit},
      {"backspace edits", key(key_backspace), F::edit},
      {"ctrl-v pastes into the field", key('V', "c"), F::edit},
      {"left edits", key(key_left), F::edit},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decide_find_key(c.press), c.action);
  }
}

}  // namespace
