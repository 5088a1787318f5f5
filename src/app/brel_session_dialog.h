// The confirmation dialogs before leaving the game: a centred message and the
// standard button row, built from the session dialog table. Created once with
// the main window and hidden until raised.
#pragma once

#include <wx/dialog.h>

#include "app/session_dialogs.h"

class brel_session_dialog : public wxDialog {
 public:
  brel_session_dialog(wxWindow *parent, session_dialog which);
  session_dialog which() const { return which_; }
  // Centres the dialog over the main window, shows it modally and returns the
  // button pressed (Cancel for Escape and the close box).
  dialog_button show_dialog_centred(wxWindow *main);

 private:
  void on_button(wxCommandEvent &event);
  session_dialog which_;
};

class brel_newbie_quit_dialog : public brel_session_dialog {
 public:
  explicit brel_newbie_quit_dialog(wxWindow *parent) : brel_session_dialog(parent, session_dialog::newbie_quit) {}
};
class brel_save_quit_dialog : public brel_session_dialog {
 public:
  explicit brel_save_quit_dialog(wxWindow *parent) : brel_session_dialog(parent, session_dialog::save_quit) {}
};
class brel_pgm_exit_dialog : public brel_session_dialog {
 public:
  explicit brel_pgm_exit_dialog(wxWindow *parent) : brel_session_dialog(parent, session_dialog::pgm_exit) {}
};
class brel_newbie_disconnect_dialog : public brel_session_dialog {
 public:
  explicit brel_newbie_disconnect_dialog(wxWindow *parent)
      : brel_session_dialog(parent, session_dialog::newbie_disconnect) {}
};
class brel_disconnect_dialog : public brel_session_dialog {
 public:
  explicit brel_disconnect_dialog(wxWindow *parent) : brel_session_dialog(parent, session_dialog::disconnect) {}
};
