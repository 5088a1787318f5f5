// Keyboard focus back to the input line after a click on a panel. The main
// window registers itself as the focus home; panels call transfer_focus_main.
#pragma once

class wxWindow;

class brel_focus_home {
 public:
  virtual ~brel_focus_home() = default;
  // The frame whose panels send their focus home.
  virtual wxWindow *focus_home_window() = 0;
  virtual void focus_input_line() = 0;
};

// The home in force (null: none, e.g. before the main window exists).
void set_focus_home(brel_focus_home *home);

// Walks up from window: reaching the home, the input line takes the focus, a
// restore is requested for the next tick and the result is 1; a floating frame
// on the way ends with 0; no home on the way gives the window's parent the
// focus and 1. A null window is logged and gives 0.
int transfer_focus_main(wxWindow *window);
// Process-wide: set by transfer_focus_main, served by the main window's tick.
bool focus_restore_requested();
void clear_focus_restore_request();
