// What a mouse event does to an image button: the state it leaves, whether the
// button must be repainted and whether it was clicked (which also plays the
// click). Display-free; the toolkit window only translates its events.
#pragma once

enum class button_mouse_event { enter, leave, left_down, left_up, middle_down, right_down, other };

struct image_button_state {
  int image_state = 0;  // 0 normal, 1 pressed or on, 2 disabled
  bool hover = false;
  bool toggle_mode = false;
};

struct button_mouse_outcome {
  bool refresh = false;
  bool clicked = false;
};

// A disabled button ignores every event. A push button is pressed while the
// left button is down and clicks as it goes down; a toggle button flips with
// a press of any button.
button_mouse_outcome handle_button_mouse(image_button_state &state, button_mouse_event event);
