/*
 * Chooses one action for a key press from the press and a snapshot of the state, and changes
 * nothing itself. decide_key_action runs its tests in a fixed order and the first match wins:
 * keypad walking, a fully selected text, Ctrl bindings, caret guards, then the remaining keys.
 * What is left goes to the control. The order is part of the behaviour, since an earlier test
 * hides a later one for the same key.
 */
#include "input/input_keys.h"

#include <cstdio>

namespace {

bool is_left_or_home(int code) { return code == key_left || code == key_home; }
bool is_right_or_end(int code) { return code == key_right || code == key_end; }

key_decision make(key_action action, int amount = 0) {
  key_decision decision;
  decision.action = action;
  decision.amount = amount;
  return decision;
}

key_decision toggle(char_option option) {
  key_decision decision = make(key_action::toggle_option);
  decision.option = option;
  return decision;
}

// Ctrl with Shift and a digit toggles one display option.
key_decision ctrl_shift_digit(int digit) {
  switch (digit) {
    case 1: return toggle(OPT_AUTOMAP_DISPLAY);
    case 2: return toggle(OPT_GROUP_STATUS_DISPLAY);
    case 3: return toggle(OPT_HPBAR_ENABLE);
    case 4: return toggle(OPT_ENEMY_HPBAR_ENABLE);
    case 5: return toggle(OPT_EXP_DISPLAY);
    case 7: return toggle(OPT_FKEY_BUTTON_DISPLAY);
    case 8: return toggle(OPT_POPUP_DISPLAY);
    case 9: return toggle(OPT_MW_SCROLLBAR_ENABLE);
    // Digits 6 and 0 have no option and are swallowed.
    default: return make(key_action::consume);
  }
}

// The Ctrl bindings; false when the key has none and goes on to the caret guards.
bool ctrl_binding(const key_press &press, const key_context &context, key_decision *out) {
  const int code = press.code;
  const bool shift = press.shift;
  if (code >= '0' && code <= '9') {
    // Shifted digits arrive as plain ones, so Ctrl+Shift+1 is code '1' and toggles the automap.
    // Without Shift, 0 stands for popup 10 because popups count from 1.
    int digit = code - '0';
    if (shift)
      *out = ctrl_shift_digit(digit);
    else
      *out = make(key_action::toggle_popup, digit == 0 ? 10 : digit);
    return true;
  }
  switch (code) {
    case 'C':
      // Copying comes before interrupting, because the interrupt also clears the line. It is sent
      // only when neither the line nor the main display has a selection.
      if (context.has_selection)
        *out = make(key_action::copy_selection);
      else if (context.main_has_selection)
        *out = make(key_action::clear_line_and_main_selection);
      else
        *out = make(key_action::send_interrupt);
      return true;
    case 'D': *out = make(key_action::send_interrupt); return true;
    case '\\': *out = make(key_action::send_suspend); return true;
    case 'K': *out = make(key_action::clear_input); return true;
    case 'F': *out = make(key_action::open_find); return true;
    case 'V': *out = make(key_action::paste); return true;
    case 'M': *out = toggle(OPT_AUTOMAP_DISPLAY); return true;
    case 'P': *out = toggle(OPT_HPBAR_ENABLE); return true;
    case 'S':
    case 'Z': *out = make(key_action::lock_main); return true;
    case 'Q':
      // One display is released per press, the main one first; with both frozen, a second press
      // reaches the channel.
      if (context.main_locked)
        *out = make(key_action::follow_main);
      else if (context.channel_locked)
        *out = make(key_action::follow_channel);
      else
        *out = make(key_action::consume);
      return true;
    // Keypad plus keeps the code '+', while the main key arrives as '=' with or without Shift, so
    // both are listed.
    case '+':
    case '=':
      *out = shift ? make(key_action::change_channel_height, 5) : make(key_action::bigger_font);
      return true;
    case '-':
    case '_':
      *out = shift ? make(key_action::change_channel_height, -5) : make(key_action::smaller_font);
      return true;
    case '[':
      *out = shift ? make(key_action::change_input_height, -12) : make(key_action::automap_smaller);
      return true;
    case ']':
      *out = shift ? make(key_action::change_input_height, 12) : make(key_action::automap_larger);
      return true;
    // *out is left unset here; Ctrl+Up, for instance, goes on and becomes page_up later.
    default: return false;
  }
}

}  // namespace

const char *keypad_walk_command(const key_press &press) {
  // The flag keeps the main arrow keys out, so they still edit and walk the history while keypad
  // walking is on.
  if (!press.keypad) return nullptr;
  switch (press.code) {
    case key_home: return "northwest";
    case key_up: return "north";
    case key_page_up: return "northeast";
    case key_left: return "west";
    case key_right: return "east";
    case key_end: return "southwest";
    case key_down: return "south";
    case key_page_down: return "southeast";
    case key_begin: return "scan -sk";
    case '+': return "up";
    case '-': return "down";
    default: return nullptr;
  }
}

std::string function_key_alias(const key_press &press) {
  if (press.code < key_f1 || press.code > key_f12) return std::string();
  const char *prefix = "";
  // Ctrl or Meta wins over Alt, and Alt over Shift: Ctrl+Shift+F3 gives "cf03", Shift+F3 "sf03"
  // and Alt+Shift+F3 nothing.
  if (press.ctrl || press.meta)
    prefix = "c";
  else if (press.alt)
    return std::string();
  else if (press.shift)
    prefix = "s";
  char alias[16];
  snprintf(alias, sizeof alias, "%sf%02d", prefix, press.code - key_f1 + 1);
  return alias;
}

key_decision decide_key_action(const key_press &press, const key_context &context) {
  const int code = press.code;

  const char *walk = keypad_walk_command(press);
  // Ctrl and Shift switch walking off for the press, which leaves Ctrl with keypad plus free to
  // change the font.
  if (context.keypad_walking && walk && !press.ctrl && !press.shift) {
    // A held key walks only once. The pending flag covers any key still down, not just this one.
    if (context.key_down_pending) return make(key_action::consume);
    key_decision decision = make(key_action::walk);
    decision.text = walk;
    decision.follow_first = true;
    return decision;
  }

  // This must precede the caret guards: if the caret also counts as being at the start, Home would
  // be swallowed there and never reach selection_to_start.
  if (context.whole_text_selected && !context.text_empty) {
    if (is_left_or_home(code) && context.cmd_pushthrough) return make(key_action::selection_to_start);
    if (code == key_up && !press.ctrl && !press.shift) return make(key_action::selection_to_history);
  }

  if (press.ctrl) {
    // Auto-repeat of the same Ctrl key is swallowed, so holding Ctrl+V pastes once. A different
    // key pressed with Ctrl still held gets through, and Backspace may repeat.
    bool held = context.key_down_pending && context.last_key_ctrl && context.last_key == code;
    if (held && code != key_backspace) return make(key_action::consume);
    key_decision decision;
    if (ctrl_binding(press, context, &decision)) return decision;
  }

  // Backspace at the start still passes when there is a selection, because it then has something
  // to delete.
  if (code == key_backspace && context.caret_at_start && !context.has_selection) return make(key_action::consume);
  if (is_left_or_home(code) && context.caret_at_start) return make(key_action::consume);
  if (is_right_or_end(code) && context.caret_at_end) return make(key_action::consume);

  switch (code) {
    case key_enter:
      // Ctrl+Enter does not send; it falls through to the control.
      if (press.ctrl) break;
      {
        key_decision decision = make(key_action::send_line);
        decision.follow_first = true;
        return decision;
      }
    case key_escape:
      // Each press undoes one thing: with both displays frozen, the first Escape releases the main
      // one, the second the channel, and the third clears the line.
      if (context.main_locked) return make(key_action::follow_main);
      if (context.channel_locked) return make(key_action::follow_channel);
      return make(key_action::escape_clear);
    case key_up: return make(press.ctrl ? key_action::page_up : key_action::history_up);
    case key_down: return make(press.ctrl ? key_action::page_down : key_action::history_down);
    case key_page_up: return make(key_action::page_up);
    case key_page_down: return make(key_action::page_down);
    default:
      if (code >= key_f1 && code <= key_f12 && context.logged_in) {
        std::string alias = function_key_alias(press);
        // With Alt the alias is empty, so the key is passed on; the same happens to function keys
        // before login.
        if (!alias.empty()) {
          key_decision decision = make(key_action::function_key);
          decision.text = alias;
          return decision;
        }
      }
      break;
  }

  key_decision decision = make(key_action::pass_to_control);
  // Ordinary typing releases a frozen main display unless locking_scrollback is set.
  decision.unlock_main = context.main_locked && !context.locking_scrollback;
  return decision;
}
