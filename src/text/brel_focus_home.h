// Keyboard focus back to the input line after a click on a panel. The main
// window registers itself as the focus home; panels call transfer_focus_main.
#pragma once

class wxWindow;
class brel_ansi_display;

class brel_focus_home {
 public:
  virtual ~brel_focus_home() = default;
  // The frame whose panels send their focus home.
  virtual wxWindow *focus_home_window() = 0;
  virtual void focus_input_line() = 0;
  // Opens the find field over the display last pressed in (Ctrl+F in a popup).
  virtual void open_find() {}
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
// The home's open_find, if there is a home.
void request_find();

// The text display the player last pressed a mouse button in (null: none yet,
// forgotten, or the display went away).
void set_last_pressed_display(brel_ansi_display *display);
brel_ansi_display *last_pressed_display();
void clear_focus_restore_request();
