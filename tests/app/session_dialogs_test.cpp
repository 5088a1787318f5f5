// Which confirmation a close, Save and Quit or Disconnect raises for each
// connection and login state, and what each button sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session_dialogs.h"
#include "net/brel_game_connection.h"

namespace {
// "quit", "dialog NAME", "dialog NAME after quit -check", "disconnect" or "nothing".
std::string describe(const leave_decision &d) {
  // Reduces a decision to one string so that a table row can state the whole outcome. The order
  // matters: quitting at once is reported ahead of a disconnect, and the dialog is looked up only
  // when show is set.
  if (d.quit_now) return "quit";
  if (d.send_disconnect) return "disconnect";
  if (!d.show) return "nothing";
  std::string text = std::string("dialog ") + session_dialog_texts(d.dialog).class_name;
  if (d.send_quit_check) text += " after quit -check";
  return text;
}

// Writes each line as its text in brackets, with an e after it if it is echoed, so an empty line
// appears as []. A quit request adds " quit" with its leading space, and an action that does
// nothing gives an empty string.
std::string sent(const dialog_action &a) {
  std::string text;
  for (const dialog_line &line : a.lines) text += std::string("[") + line.text + (line.echo ? "]e" : "]");
  if (a.quit_request) text += " quit";
  return text;
}
}  // namespace

TEST(SessionDialogs, ChoiceByConnectionAndLoginState) {
  struct row {
    bool connected;
    int state;
    const char *exit, *save_and_quit, *disconnect;
  };
  // Without a connection the login state makes no difference. With one, only creating or logged in
  // raises a dialog, and only a program exit while logged in sends the quit check first; Save and
  // Quit shows its dialog without it.
  const row rows[] = {
      {false, LOGIN_NONE, "quit", "quit", "nothing"},
      {false, LOGIN_LOGGED_IN, "quit", "quit", "nothing"},
      {false, LOGIN_CREATING, "quit", "quit", "nothing"},
      {true, LOGIN_NONE, "quit", "quit", "disconnect"},
      {true, LOGIN_LOGGED_OFF, "quit", "quit", "disconnect"},
      {true, LOGIN_CREATING, "dialog brel_newbie_quit_dialog", "dialog brel_newbie_quit_dialog",
       "dialog brel_newbie_disconnect_dialog"},
      {true, LOGIN_LOGGED_IN, "dialog brel_pgm_exit_dialog after quit -check", "dialog brel_save_quit_dialog",
       "dialog brel_disconnect_dialog"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(std::to_string(r.connected) + " state " + std::to_string(r.state));
    EXPECT_EQ(describe(decide_program_exit(r.connected, r.state)), r.exit);
    EXPECT_EQ(describe(decide_save_and_quit(r.connected, r.state)), r.save_and_quit);
    EXPECT_EQ(describe(decide_disconnect(r.connected, r.state)), r.disconnect);
  }
}

TEST(SessionDialogs, ButtonsSendTheGamesOwnCommands) {
  struct row {
    session_dialog dialog;
    dialog_button button;
    const char *log_line;
    const char *sent;
  };
  // Five lines, none echoed, starting with an empty one. Saving from either quit dialog must send
  // the same sequence, whereas the disconnect dialog uses plain quit in place of quit -f.
  const char *forced = "[][recall][quit -f][recall][quit -f]";
  const row rows[] = {
      {session_dialog::newbie_quit, dialog_button::ok, "brel_newbie_quit_dialog::quit_handler()", " quit"},
      {session_dialog::save_quit, dialog_button::ok, "brel_save_quit_dialog::logoff_handler()", forced},
      {session_dialog::pgm_exit, dialog_button::ok, "brel_pgm_exit_dialog::logoff_handler()", forced},
      {session_dialog::pgm_exit, dialog_button::no, "brel_pgm_exit_dialog::quit_handler()", " quit"},
      // Only the final "quit" of the polite logoff shows in the scrollback.
      {session_dialog::disconnect, dialog_button::ok, "brel_disconnect_dialog::logoff_handler()",
       "[][recall][quit][recall][quit]e"},
      {session_dialog::disconnect, dialog_button::no, "brel_disconnect_dialog::disconnect_handler()",
       "[//disconnect]"},
      {session_dialog::newbie_disconnect, dialog_button::ok, "brel_newbie_disconnect_dialog::disconnect_handler()",
       "[//disconnect]"},
  };
  for (const row &r : rows) {
    const dialog_action a = session_dialog_action(r.dialog, r.button);
    // A null log_line marks an action that only closes the dialog, so none of the buttons in this
    // table may return one.
    ASSERT_NE(a.log_line, nullptr) << r.log_line;
    EXPECT_STREQ(a.log_line, r.log_line);
    EXPECT_EQ(sent(a), r.sent) << r.log_line;
  }
  // Cancel only closes, whatever the dialog.
  for (int d = 0; d < (int)session_dialog::count; ++d) {
    const dialog_action a = session_dialog_action((session_dialog)d, dialog_button::cancel);
    EXPECT_EQ(a.log_line, nullptr);
    EXPECT_EQ(sent(a), "");
  }
}

TEST(SessionDialogs, TitlesAndButtons) {
  EXPECT_STREQ(session_dialog_texts(session_dialog::newbie_quit).title, "Quit Vellmoor?");
  EXPECT_STREQ(session_dialog_texts(session_dialog::save_quit).ok_label, "&Save and Quit");
  EXPECT_STREQ(session_dialog_texts(session_dialog::pgm_exit).no_label, "&Exit Program");
  EXPECT_STREQ(session_dialog_texts(session_dialog::disconnect).no_label, "&Disconnect");
  // A null label means the dialog has no third button; the table of button actions likewise has no
  // such row for it.
  EXPECT_EQ(session_dialog_texts(session_dialog::newbie_disconnect).no_label, nullptr);
  EXPECT_STREQ(session_dialog_texts(session_dialog::pgm_exit).message,
               "You are currently connected to the game.\n\nLog off and save your character?");
}
