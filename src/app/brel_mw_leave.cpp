// Leaving the game: the confirmations before quitting or disconnecting, chosen
// by login state, and saving the scrollback's log.
#include <ctime>
#include <wx/filedlg.h>

#include "app/brel_mw.h"
#include "app/brel_mw_link.h"
#include "app/brel_session_dialog.h"
#include "app/session_dialogs.h"
#include "session/brel_game_session.h"
#include "support/debug_log.h"
#include "text/brel_log_export.h"
#include "text/brel_main_window.h"

// The order must match the values of session_dialog, because run_leave_decision() uses the enum
// value as the index. A new dialog needs the same position in both.
void brel_mw::create_session_dialogs() {
  session_dialogs_[0] = new brel_newbie_quit_dialog(this);
  session_dialogs_[1] = new brel_save_quit_dialog(this);
  session_dialogs_[2] = new brel_pgm_exit_dialog(this);
  session_dialogs_[3] = new brel_newbie_disconnect_dialog(this);
  session_dialogs_[4] = new brel_disconnect_dialog(this);
}

// Carries out a decision made elsewhere, step by step. An immediate quit ends everything at once;
// a disconnect is sent even when no dialog follows; and the quit check goes out only if a dialog
// will be shown.
void brel_mw::run_leave_decision(const leave_decision &decision) {
  if (decision.quit_now) {
    system_shutdown_handler();
    return;
  }
  if (decision.send_disconnect) send_command("//disconnect", false);
  if (!decision.show) return;
  if (decision.send_quit_check) send_command("quit -check", false);
  brel_session_dialog *dialog = session_dialogs_[(int)decision.dialog];
  if (!dialog) return;
  // The dialog's answer is turned into an action: a log line, commands to send and perhaps a
  // request to quit.
  const dialog_action action = session_dialog_action(decision.dialog, dialog->show_dialog_centred(this));
  if (action.log_line && get_debug_level() > 1) debug_print("%s\n", action.log_line);
  // The lines go out in their listed order and before any shutdown, since they could no longer be
  // sent afterwards.
  for (const dialog_line &line : action.lines) send_command(line.text, line.echo);
  if (action.quit_request) system_shutdown_handler();
}

// Only the decision differs between this and the two entry points below. Each takes the connection
// and login state at the moment of the call, and run_leave_decision() does the rest.
void brel_mw::verify_program_exit() {
  if (get_debug_level() > 1) debug_print("brel_mw::verify_program_exit()\n");
  const leave_decision decision = decide_program_exit(session_->connection().is_connected(), login_state());
  // This condition affects the debug output alone; the dialog itself is raised by the call below.
  if (decision.show && decision.dialog == session_dialog::newbie_quit && get_debug_level() > 1)
    debug_print("brel_mw::verify_program_exit() - raising dialog for newbie create mode\n");
  run_leave_decision(decision);
}

void brel_mw::verify_disconnect() {
  if (get_debug_level() > 1) debug_print("brel_mw::verify_disconnect\n");
  run_leave_decision(decide_disconnect(session_->connection().is_connected(), login_state()));
}

void brel_mw::menu_file_save_and_quit() {
  if (get_debug_level() > 1) debug_print("brel_mw::menu_file_save_and_quit()\n");
  run_leave_decision(decide_save_and_quit(session_->connection().is_connected(), login_state()));
}

// Writes the main scrollback's render list to the path. The report is built from the result and
// added to the scrollback whatever the outcome, so the player also learns of a failed save. The
// report is added after saving and is therefore not in the file itself.
void brel_mw::save_logfile(const char *path, bool html) {
  if (!main_display_) return;
  const brel_log_format format = html ? brel_log_format::html : brel_log_format::plain;
  const brel_log_save_result result =
      save_log_file(path, main_display_->interpreter().render_list(), format, std::time(nullptr));
  main_display_->add_text(log_save_report(path, format, result).c_str());
  link_->redraw_main();
}

void brel_mw::menu_file_save_logfile() {
  wxFileDialog dialog(this, "Save Logfile", "", "", "Save as HTML|*.html|Save as Plain Text|*.txt",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
  if (dialog.ShowModal() != wxID_OK) return;
  // Filter index 0 is the first entry of the list above, HTML, so the selected filter decides the
  // format and not the extension typed. The converted path is a temporary that lives until the
  // call returns, so save_logfile() must not keep the pointer.
  save_logfile(dialog.GetPath().utf8_str(), dialog.GetFilterIndex() == 0);
}
