/*
 * Maps a key press to a find action, leaving keys without a binding to the field as typing.
 */
#include "input/find_field_keys.h"

find_key_action decide_find_key(const key_press &press) {
  switch (press.code) {
    case key_enter: return press.shift ? find_key_action::newer : find_key_action::older;
    case key_escape: return find_key_action::close;
    // Older text is further up the display.
    case key_up: return find_key_action::older;
    case key_down: return find_key_action::newer;
    // Ctrl+F repeats the search like Enter, with Shift reversing it; F without Ctrl is typed.
    case 'F':
      if (press.ctrl) return press.shift ? find_key_action::newer : find_key_action::older;
      return find_key_action::edit;
    default: return find_key_action::edit;
  }
}
