/*
 * Applies one mouse event to the state in place and reports what the caller must do. The old image
 * and hover are kept for comparison, so an event that changes neither asks for no repaint.
 */
#include "panels/image_button_logic.h"

#include "panels/button_pictures.h"

button_mouse_outcome handle_button_mouse(image_button_state &s, button_mouse_event event) {
  button_mouse_outcome out;
  if (s.image_state == IMAGE_STATE_DISABLED) return out;
  const int old_state = s.image_state;
  const bool old_hover = s.hover;
  if (event == button_mouse_event::leave) s.hover = false;
  if (event == button_mouse_event::enter) s.hover = true;

  if (!s.toggle_mode) {
    // A push button left while held down returns to normal and stays so on re-entry until the next
    // left_down.
    if (event == button_mouse_event::leave) {
      s.image_state = IMAGE_STATE_NORMAL;
    } else if (event == button_mouse_event::left_down) {
      s.image_state = IMAGE_STATE_PRESSED;
      out.clicked = true;
    } else if (event == button_mouse_event::left_up) {
      s.image_state = IMAGE_STATE_NORMAL;
    }
  } else if (event == button_mouse_event::left_down || event == button_mouse_event::middle_down ||
             event == button_mouse_event::right_down) {
    s.image_state = s.image_state == IMAGE_STATE_PRESSED ? IMAGE_STATE_NORMAL : IMAGE_STATE_PRESSED;
    out.clicked = true;
  }
  out.refresh = s.image_state != old_state || s.hover != old_hover;
  return out;
}
