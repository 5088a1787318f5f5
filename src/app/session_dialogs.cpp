/*
 * Decides what happens when the player asks to leave the game. Each decide_ function turns the
 * connection flag and login state into a leave_decision, which raises a dialog, quits, disconnects
 * or does nothing. Once a raised dialog is answered, session_dialog_action turns the button into
 * lines to send, a quit request or neither. Nothing here sends, quits or keeps state between
 * calls; the caller has to carry out what is returned.
 */
#include "app/session_dialogs.h"

#include "net/brel_game_connection.h"

namespace {
// Rows are found by enumerator value, so they must stay in the order of session_dialog. The
// assertion below checks only the number of rows, so two swapped rows would still compile and show
// the wrong text.
const session_dialog_text texts[] = {
    {"brel_newbie_quit_dialog", "Quit Vellmoor?",
     "Your new character is not yet fully created.\nIf you quit now, your work may be lost.\n\nAre you sure?", "&Quit",
     nullptr},
    {"brel_save_quit_dialog", "Save and Leave Vellmoor?", "Log off and save your character?", "&Save and Quit",
     nullptr},
    {"brel_pgm_exit_dialog", "Logoff Warning",
     "You are currently connected to the game.\n\nLog off and save your character?", "&Logoff", "&Exit Program"},
    {"brel_newbie_disconnect_dialog", "Disconnect Warning",
     "If you disconnect now, your new character may be lost!\n\nAre you sure?", "&Disconnect", nullptr},
    {"brel_disconnect_dialog", "Disconnect Warning",
     "You are currently connected to the game.\n\nIf possible, you should 'recall' and 'quit'\nto log off your "
     "character instead of disconnecting.",
     "&Logoff", "&Disconnect"},
};
static_assert(sizeof texts / sizeof texts[0] == (size_t)session_dialog::count);

leave_decision raise(session_dialog dialog) {
  leave_decision d;
  d.show = true;
  d.dialog = dialog;
  return d;
}

leave_decision quit_now() {
  leave_decision d;
  d.quit_now = true;
  return d;
}

// The character is logged off by the game's own commands; the server then ends the connection.
const std::vector<dialog_line> forced_logoff = {{"", false}, {"recall", false}, {"quit -f", false},
                                                 {"recall", false}, {"quit -f", false}};
// Same order as forced_logoff but with a plain quit, and only the final quit has its echo flag
// set.
const std::vector<dialog_line> polite_logoff = {{"", false}, {"recall", false}, {"quit", false},
                                                 {"recall", false}, {"quit", true}};
const std::vector<dialog_line> disconnect_line = {{"//disconnect", false}};
}  // namespace

const session_dialog_text &session_dialog_texts(session_dialog dialog) {
  const size_t index = (size_t)dialog;
  // A value outside the table, count included, falls back to row 0, so the returned reference is
  // valid for whatever is passed.
  return texts[index < (size_t)session_dialog::count ? index : 0];
}

leave_decision decide_program_exit(bool connected, int login_state) {
  if (connected && login_state == LOGIN_CREATING) return raise(session_dialog::newbie_quit);
  if (connected && login_state == LOGIN_LOGGED_IN) {
    leave_decision d = raise(session_dialog::pgm_exit);
    // Of the three decide_ functions only this path sets the flag; save_quit raises its dialog
    // without it.
    d.send_quit_check = true;
    return d;
  }
  // Reached when there is no connection, or when the login state is neither of the two above;
  // quitting then needs no question.
  return quit_now();
}

leave_decision decide_save_and_quit(bool connected, int login_state) {
  if (connected && login_state == LOGIN_CREATING) return raise(session_dialog::newbie_quit);
  if (connected && login_state == LOGIN_LOGGED_IN) return raise(session_dialog::save_quit);
  return quit_now();
}

leave_decision decide_disconnect(bool connected, int login_state) {
  // A default decision has every flag false, so the caller does nothing.
  if (!connected) return leave_decision{};
  if (login_state == LOGIN_CREATING) return raise(session_dialog::newbie_disconnect);
  if (login_state == LOGIN_LOGGED_IN) return raise(session_dialog::disconnect);
  // Connected, but neither creating a character nor logged in: the disconnect goes ahead without a
  // dialog.
  leave_decision d;
  d.send_disconnect = true;
  return d;
}

dialog_action session_dialog_action(session_dialog dialog, dialog_button button) {
  dialog_action action;
  // The default action has a null log_line, no lines and no quit request, which means just close.
  if (button == dialog_button::cancel) return action;
  // With cancel already handled, not ok means the negative button. Dialogs without that button
  // break out on it and return the same empty action as cancel.
  const bool ok = button == dialog_button::ok;
  switch (dialog) {
    case session_dialog::newbie_quit:
      if (!ok) break;
      action.log_line = "brel_newbie_quit_dialog::quit_handler()";
      action.quit_request = true;
      break;
    case session_dialog::save_quit:
      if (!ok) break;
      action.log_line = "brel_save_quit_dialog::logoff_handler()";
      action.lines = forced_logoff;
      break;
    case session_dialog::pgm_exit:
      action.log_line = ok ? "brel_pgm_exit_dialog::logoff_handler()" : "brel_pgm_exit_dialog::quit_handler()";
      if (ok) action.lines = forced_logoff;
      // The two buttons exclude each other: ok sends the logoff lines and leaves the program
      // running, no sends nothing and asks for the quit.
      action.quit_request = !ok;
      break;
    case session_dialog::newbie_disconnect:
      if (!ok) break;
      action.log_line = "brel_newbie_disconnect_dialog::disconnect_handler()";
      action.lines = disconnect_line;
      break;
    case session_dialog::disconnect:
      action.log_line = ok ? "brel_disconnect_dialog::logoff_handler()" : "brel_disconnect_dialog::disconnect_handler()";
      action.lines = ok ? polite_logoff : disconnect_line;
      break;
    case session_dialog::count:
      break;
  }
  return action;
}
