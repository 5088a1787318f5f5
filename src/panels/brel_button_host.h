// What the buttons and popup windows ask of the main window. The main window
// implements it; tests implement it with a recorder.
#pragma once

#include "input/command_origin.h"

class wxWindow;
class wxFrame;
class brel_ansi_display;

class brel_button_host {
 public:
  virtual ~brel_button_host() = default;

  // The command processor.
  virtual void send_command(const char *text, bool echo, command_origin origin) = 0;
  // 0 not logged in, 1 creating a character, 2 logged in, 3 logged off.
  virtual int login_state() = 0;
  // After a click: the input line takes the keyboard focus back and the main scrollback follows.
  virtual void return_focus_after_click(wxWindow *clicked) = 0;
  // The short noise of a mouse press on a button.
  virtual void play_click() = 0;

  // --- Popup windows ---
  // Width and height of the screen that holds the main window.
  virtual void screen_size(int &width, int &height) = 0;
  // A new popup frame takes the program's icon.
  virtual void decorate_frame(wxFrame *frame) = 0;
  // A popup's menu item: added with its label, checked or unchecked, and the
  // menu emptied back to its placeholder. Menu ids run from 0 (the first popup).
  virtual void add_popup_menu_item(int index, const char *label) = 0;
  virtual void check_popup_menu_item(int index, bool checked) = 0;
  virtual void reset_popup_menu() = 0;
  // Where received game text goes; null means the main scrollback.
  virtual void set_output_display(brel_ansi_display *display) = 0;
};
