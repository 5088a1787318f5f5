/*
 * Writes the client's help and about texts into the target's scrollback, or asks the server when
 * it has the answer. Each local text follows one pattern: begin_client_message, a separator, the
 * lines, another separator and a final redraw. Login state decides which parts appear and whether
 * a line goes to the server. Lines carry their line feed in front, so a new line of text should
 * start with "\n" rather than end with it.
 */
#include "app/menu_help_texts.h"

#include <cstring>

#include "app/startup.h"
#include "input/brel_command_target.h"
#include "net/brel_game_connection.h"
#include "net/login_state.h"
#include "support/config_directory.h"

namespace {

// Takes the count separately because the array arrives as a bare pointer, and adds the lines
// without a redraw, which is left to the caller.
void add_lines(brel_command_target &target, const char *const *lines, size_t count) {
  for (size_t i = 0; i < count; i++) target.display_add_text(lines[i]);
}

}  // namespace

// The codes set for the rule are replaced by 0 and 0x37 right after it, so they do not carry over
// to the text that follows. No line feed is written at the end; callers supply it with their next
// text.
void write_separator(brel_command_target &target) {
  target.display_set_ansi_codes(1, 0x33);
  target.display_add_text("\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=");
  target.display_set_ansi_codes(0, 0x37);
}

void write_keyboard_shortcuts(brel_command_target &target) {
  static const char *const keys[] = {
      "\nPgUp/PgDn         - lock and scroll the screen (any other key to unlock)",
      "\nEscape            - erase current line",
      "\nControl D         - (break) erase current line and stop all aliases",
      "\nControl \\         - (abort) erase current line and stop all aliases",
      "\nControl K         - erase/kill current line",
      "\nControl M         - toggle automap window",
      "\nControl P         - toggle hitpoint display bar",
      "\nControl S         - freeze screen scrolling",
      "\nControl Z         - freeze screen scrolling",
      "\nControl Q         - unfreeze screen scrolling",
      "\nControl -         - decrease font size",
      "\nControl +         - increase font size",
      "\nControl [         - decrease automap size",
      "\nControl ]         - increase automap size",
      "\nControl {         - decrease input window size",
      "\nControl }         - increase input window size",
      "\nControl 1-9       - quick open/close of popup windows",
      "\nControl-Shift 1-9 - quick enable/disable of various features",
  };
  target.begin_client_message();
  target.display_add_text("\n");
  write_separator(target);
  target.display_add_text("\nKeyboard controls you can use with this client:");
  target.display_add_text("\n");
  // The count follows the array, so a shortcut can be added to the list without changing a number
  // here.
  add_lines(target, keys, sizeof keys / sizeof keys[0]);
  // Kept out of the list because it is shown only to a player who is logged in.
  if (target.login_state() == LOGIN_LOGGED_IN)
    target.display_add_text("\nF1-F12            - trigger aliases 'f01' through 'f12'");
  target.display_add_text("\nUp/Down           - look through previous commands");
  write_separator(target);
  target.display_add_text("\n");
  target.display_redraw();
}

void write_in_game_help(brel_command_target &target, const char *server_command) {
  // Once logged in, the server supplies the help: the command goes out as a raw line and nothing
  // is printed here, not even a separator.
  if (target.login_state() == LOGIN_LOGGED_IN) {
    target.send_raw_line(server_command);
    return;
  }
  target.begin_client_message();
  target.display_add_text("\n");
  write_separator(target);
  target.display_add_text("\n");
  // This point is reached only when not logged in, so being connected means the login is still
  // unfinished, and the two cases get different advice.
  target.display_add_text(target.is_connected()
                              ? "\nSorry, but in-game help isn't available until after you have logged in."
                              : "\nYou must be connected to the server to view the in-game help.");
  target.display_add_text("\n(The on-line help is the same, you could try there instead.)");
  target.display_add_text("\n");
  write_separator(target);
  target.display_add_text("\n");
  target.display_redraw();
}

void write_about(brel_command_target &target) {
  target.begin_client_message();
  target.display_add_text("\n");
  write_separator(target);
  target.display_add_text("\nVellmoor Client Version: ");
  target.display_add_text(brel_game_connection::client_version);
  const char *launcher = get_launcher_version();
  // With a null or empty launcher version the whole line is left out, label included.
  if (launcher && *launcher) {
    target.display_add_text("\nLauncher Version:          ");
    target.display_add_text(launcher);
  }
  target.display_add_text("\nClient config directory:   ");
  const char *directory = get_config_directory();
  // A null directory prints as empty text after the label, so display_add_text is not handed a
  // null pointer here.
  target.display_add_text(directory ? directory : "");
  target.display_add_text("\n");
  write_separator(target);
  target.display_add_text("\n");
  // The server's version is requested, not waited for, so any reply arrives after this text. A
  // connection without a finished login takes the other branch.
  if (target.login_state() == LOGIN_LOGGED_IN)
    target.send_raw_line("version");
  else
    target.display_add_text("\nUnable to retrieve server version.");
  target.display_redraw();
}
