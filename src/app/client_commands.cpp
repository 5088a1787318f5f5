/*
 * Decides whether a line of input is a command for the client itself or text for the game.
 * send_command optionally echoes the line, tries the client table, and otherwise sends it over the
 * connection or, when offline, tries a second table of connection words. Table entries call small
 * handlers that act only through brel_command_target, so nothing here touches a window or socket
 * directly. The remaining functions print the help screen and show or change the debug log
 * settings; they add text without always repainting, relying on the redraw that ends send_command.
 */
#include "app/client_commands.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/debug_log.h"
#include "net/login_state.h"
#include "support/string_helpers.h"

namespace {

constexpr int bright = 1;
constexpr int yellow = 0x33;
constexpr int white = 0x37;

// Only abbreviation uses the entry's minimum; the other two kinds ignore it, which is why their
// table rows hold 0.
enum class match_kind { abbreviation, prefix, whole_word };

// The run handler receives whatever next_arg finds after the keyword. Handlers treat null as "no
// argument given", so a new one that reads its argument must do the same.
struct command_entry {
  const char *keyword;
  match_kind kind;
  int minimum;
  bool needs_login;
  void (*run)(brel_command_target &target, const char *argument);
};

bool matches(const command_entry &entry, const char *text) {
  switch (entry.kind) {
    case match_kind::abbreviation:
      return abbrev_match(text, entry.keyword, entry.minimum) != 0;
    case match_kind::prefix:
      return prefix_match(text, entry.keyword) != 0;
    case match_kind::whole_word:
      return word_equal(text, entry.keyword) != 0;
  }
  return false;
}

void send_break(brel_command_target &target, const char *) { target.send_raw_line("\x03"); }

void echo_text(brel_command_target &target, const char *argument) {
  target.display_add_text("\n");
  target.display_add_text(argument ? argument : "");
}

// Runs typed text through the same call as tagged data. A missing argument becomes an empty
// payload of length 0; "abc" gives length 3, without the terminator.
void dispatch_tag(brel_command_target &target, const char *tag, const char *argument) {
  const char *payload = argument ? argument : "";
  target.process_tagged_data(tag, payload, (int)strlen(payload));
}

// Searched from the top, and the first match wins, so order matters where keywords share a
// beginning. The minimums keep them apart: "//debug" has 7 characters, enough for //debuglevel's 5
// but short of //debugfilename's 8. Quitting asks for 6, the full length of "//quit", so a shorter
// slip doesn't close the program.
const command_entry client_command_table[] = {
    {"//commands", match_kind::abbreviation, 3, false, [](brel_command_target &t, const char *) { show_command_help(t); }},
    {"//help", match_kind::abbreviation, 3, false, [](brel_command_target &t, const char *) { t.show_keyboard_shortcuts(); }},
    {"//version", match_kind::abbreviation, 3, false, [](brel_command_target &t, const char *) { t.show_about(); }},
    {"//break", match_kind::abbreviation, 3, false, send_break},
    {"//history", match_kind::abbreviation, 3, false, [](brel_command_target &t, const char *) { t.print_history(); }},
    {"//quit", match_kind::abbreviation, 6, false, [](brel_command_target &t, const char *) { t.system_shutdown_handler(); }},
    {"//exit", match_kind::abbreviation, 6, false, [](brel_command_target &t, const char *) { t.system_shutdown_handler(); }},
    {"//disconnect", match_kind::abbreviation, 6, false,
     [](brel_command_target &t, const char *) { t.drop_connection("Disconnecting."); }},
    {"//clear", match_kind::abbreviation, 4, false, [](brel_command_target &t, const char *) { t.display_clear(); }},
    {"//chanclear", match_kind::abbreviation, 4, false, [](brel_command_target &t, const char *) { t.clear_channels(); }},
    {"//cclear", match_kind::abbreviation, 4, false, [](brel_command_target &t, const char *) { t.clear_channels(); }},
    {"skping", match_kind::whole_word, 0, true, [](brel_command_target &t, const char *) { t.send_ping(); }},
    {"//ping", match_kind::abbreviation, 3, true, [](brel_command_target &t, const char *) { t.send_ping(); }},
    {"//echo", match_kind::abbreviation, 3, false, echo_text},
    {"//debuglevel", match_kind::abbreviation, 5, false, set_debug_level_command},
    {"//debugfilename", match_kind::abbreviation, 8, false, set_debug_file_command},
    {"//debugfill", match_kind::whole_word, 0, false, [](brel_command_target &t, const char *) { t.display_debug_fill(); }},
    {"//icons", match_kind::whole_word, 0, false, [](brel_command_target &t, const char *a) { dispatch_tag(t, "icons", a); }},
    {"//soundtest", match_kind::whole_word, 0, false,
     [](brel_command_target &t, const char *a) { dispatch_tag(t, "sound", a); }},
};

void connect_with_port(brel_command_target &target, const char *argument) {
  target.socket_connect(argument ? parse_leading_int(argument) : 0);
}

void quit(brel_command_target &target, const char *) { target.system_shutdown_handler(); }

// Consulted only when there is no connection and the client table had no match. These words carry
// no slashes because, once connected, they belong to the game: "quit" typed online is sent as
// text, while offline it shuts the program down.
const command_entry disconnected_command_table[] = {
    {"connect", match_kind::prefix, 0, false, connect_with_port},
    {"restart", match_kind::abbreviation, 2, false, connect_with_port},
    {"start", match_kind::abbreviation, 2, false, connect_with_port},
    {"login", match_kind::abbreviation, 4, false, connect_with_port},
    {"quit", match_kind::abbreviation, 3, false, quit},
    {"exit", match_kind::abbreviation, 2, false, quit},
};

template <size_t N>
bool run_first_match(const command_entry (&table)[N], brel_command_target &target, const char *text) {
  for (const command_entry &entry : table) {
    // A command that needs a login is passed over, not refused. Before login, "skping" therefore
    // goes on like any unmatched line, to the connection if there is one.
    if (entry.needs_login && target.login_state() != LOGIN_LOGGED_IN) continue;
    if (!matches(entry, text)) continue;
    entry.run(target, next_arg(text));
    return true;
  }
  return false;
}

void echo_line(brel_command_target &target, const char *text, bool separator) {
  // An empty line gets no frame, even with the separator switched on.
  bool framed = separator && *text;
  target.display_reset_colors();
  target.display_add_text("\n");
  if (framed) target.display_add_text("\n");
  target.display_set_ansi_codes(bright, yellow);
  target.display_add_text(">");
  // Resetting here leaves the text itself in the default colours; only the > and < around it are
  // highlighted.
  target.display_reset_colors();
  target.display_add_text(text);
  target.display_set_ansi_codes(bright, yellow);
  target.display_add_text("<");
  if (framed) {
    target.display_add_text("\n");
    target.display_set_ansi_codes(bright, white);
    target.display_add_text(std::string(73, '-').c_str());
  }
  target.display_reset_colors();
  target.display_redraw();
}

// The newline goes before each line, so the block starts on a fresh line and the caller must end
// the last one.
void add_lines(brel_command_target &target, const char *const *lines, size_t count) {
  for (size_t i = 0; i < count; i++) {
    target.display_add_text("\n");
    target.display_add_text(lines[i]);
  }
}

}  // namespace

// Reads as far as the digits go: "4000abc" gives 4000, and "abc" or null gives 0.
int parse_leading_int(const char *text) {
  if (!text) return 0;
  long value = strtol(text, nullptr, 10);
  // Where long is wider than int, a plain cast would mangle large values; 3000000000 becomes
  // INT_MAX instead.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return (int)value;
}

void send_command(brel_command_target &target, const char *text, bool echo, const SConfig &config) {
  send_command(target, text, echo, command_origin::player, config);
}

void send_command(brel_command_target &target, const char *text, bool echo, command_origin origin,
                  const SConfig &config) {
  if (!text) text = "";
  // Echoing comes before the command runs, so its output appears below the line that caused it.
  if (echo && config.get_local_echo() && target.input_is_unmasked())
    echo_line(target, text, config.get_cmd_separator() != 0);

  // Text of server origin skips both tables, so it can't trigger client commands such as //quit;
  // without a connection it is dropped.
  if (origin == command_origin::server) {
    if (target.is_connected()) target.send_raw_line(text);
  } else if (!run_first_match(client_command_table, target, text)) {
    if (target.is_connected())
      target.send_raw_line(text);
    else
      run_first_match(disconnected_command_table, target, text);
  }
  target.display_redraw();
}

void show_command_help(brel_command_target &target) {
  static const char *const lines[] = {
      "",
      "Skiff Control Commands -------------------------------",
      "//commands               - this help screen",
      "//help                   - show keyboard shortcuts",
      "//version                - show client/server versions",
      "//break                  - send TTY *break*",
      "//history                - show recent client history",
      "//ping                   - check/update ping time",
      "//debug                  - display/change debug level",
      "//debugfile              - change name of debug file",
      "//cclear                 - quick clear of channel windows",
      "//clear                  - quick clear of all backscroll",
      "//quit                   - quick program exit",
      "//disconnect             - quick disconnect",
      "",
      "Commands Used While Disconnected -----------------------",
      "connect <port>           - connect on a specified port",
      "quit                     - quick program exit",
  };
  target.display_reset_colors();
  add_lines(target, lines, sizeof lines / sizeof lines[0]);
  target.display_add_text("\n");
  target.display_redraw();
}

void show_debug_status(brel_command_target &target) {
  target.display_add_text("\n");
  // Both calls run the lazy open of the log first.
  const char *path = get_debug_logfile_name();
  // Copied so that the printed name doesn't depend on how long the log code keeps its pointer
  // valid.
  std::string shown = path ? path : "";
  if (debug_logfile_open_failed()) {
    target.display_add_text("\nDebug logging is currently DISABLED - unable to open debug file.");
    target.display_add_text("\nThe failed filename is:  ");
    target.display_add_text(shown.c_str());
    target.display_add_text("\n\n");
    return;
  }
  char line[64];
  snprintf(line, sizeof line, "The current debug level is:     %d\n", get_debug_level());
  target.display_add_text(line);
  target.display_add_text("The current debug filename is:  ");
  target.display_add_text(shown.c_str());
  target.display_add_text("\n");
}

void set_debug_level_command(brel_command_target &target, const char *argument) {
  if (!argument) {
    show_debug_status(target);
    target.display_add_text("\nTo change the debug level, you must give a number between 0 and 3.\n\n");
    return;
  }
  // Read before the change, so the message can report both levels.
  int old_level = get_debug_level();
  int new_level = parse_leading_int(argument);
  set_debug_level(new_level);
  char line[96];
  snprintf(line, sizeof line, "\nDebug level changed from %d to %d.\n\n", old_level, new_level);
  target.display_add_text(line);
}

// Tries the new log name and falls back to the old one if it can't be opened. The old name is
// copied first, because it must survive the switch.
void set_debug_file_command(brel_command_target &target, const char *argument) {
  if (!argument) {
    show_debug_status(target);
    target.display_add_text("\nYou must give a filename to change the debug file.\n\n");
    return;
  }
  const char *current = get_debug_logfile_name();
  std::string remembered = current ? current : "";
  if (debug_logfile_is_open()) brel_client_debug_logfile_close();
  brel_client_set_debug_logfile_name(argument);

  const char *message;
  // This check is also the attempt: it runs the lazy open under the name just set. The same holds
  // after the old name is restored below, where the result picks between the two messages.
  if (!debug_logfile_open_failed()) {
    message = "Debug logfile changed.";
  } else if (remembered.empty()) {
    message = "Unable to open logfile.  Please try again with a different name/path.";
  } else {
    brel_client_set_debug_logfile_name(remembered.c_str());
    message = debug_logfile_open_failed()
                  ? "Unable to open new logfile, and could not re-open old logfile.  No logfile currently set."
                  : "Unable to open new logfile, old logfile not changed.";
  }
  target.display_add_text("\n");
  target.display_add_text(message);
  target.display_add_text("\n\n");
}
