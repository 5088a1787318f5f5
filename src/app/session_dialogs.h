// The five confirmations before leaving the game: their texts and buttons,
// which one a close, Save and Quit or Disconnect raises for a login state,
// and what each button sends. No display: the dialog windows are built from
// this table and only report which button was pressed.
#pragma once

#include <vector>

enum class session_dialog { newbie_quit, save_quit, pgm_exit, newbie_disconnect, disconnect, count };

// Which standard buttons a dialog shows besides Cancel.
enum class dialog_button { ok, no, cancel };

struct session_dialog_text {
  const char *class_name;  // names the dialog in the debug log
  const char *title;
  const char *message;
  const char *ok_label;
  const char *no_label;    // null: no negative button
};
const session_dialog_text &session_dialog_texts(session_dialog dialog);

// What a request to leave turns into.
struct leave_decision {
  bool show = false;                  // raise dialog
  session_dialog dialog = session_dialog::newbie_quit;
  bool quit_now = false;              // the quit request without asking
  bool send_quit_check = false;       // "quit -check" before the dialog
  bool send_disconnect = false;       // "//disconnect" without asking
};

// Closing the main window.
leave_decision decide_program_exit(bool connected, int login_state);
// File menu "Save and Quit".
leave_decision decide_save_and_quit(bool connected, int login_state);
// File menu "Disconnect" (a not-connected socket is reported by the menu itself).
leave_decision decide_disconnect(bool connected, int login_state);

// What a pressed button does: lines to send (each with its echo flag), then
// possibly the quit request or the disconnect command.
struct dialog_line {
  const char *text;
  bool echo;
};
struct dialog_action {
  const char *log_line = nullptr;  // null: the button only closes the dialog
  std::vector<dialog_line> lines;
  bool quit_request = false;
};
dialog_action session_dialog_action(session_dialog dialog, dialog_button button);
