/*
 * Settles the options that need no window, before the toolkit sees the arguments, and supplies the
 * texts printed for them. The scan builds a command_line_check holding one request, which stays at
 * run unless a word asks for something else. The texts are returned as pointers the caller must
 * not free.
 */
#include "app/command_line_options.h"

#include "net/brel_game_connection.h"
#include "support/string_helpers.h"

command_line_check brel_check_command_line(int argc, char **argv) {
  command_line_check check;
  for (int i = 1; i < argc; i++) {
    // A null entry is treated as an empty word, which matches no option and is passed over.
    const char *arg = argv[i] ? argv[i] : "";
    if (word_equal(arg, "-l")) {
      // Steps over the version word, so in "-l --help" the second word is data and the request
      // stays run. With -l as the last word, i passes argc and the loop simply ends.
      i++;
    } else if (word_equal(arg, "-n")) {
      continue;
    } else if (word_equal(arg, "--help") || word_equal(arg, "-h")) {
      check.request = command_line_request::show_help;
      return check;
    } else if (word_equal(arg, "--version")) {
      check.request = command_line_request::show_version;
      return check;
    } else if (arg[0] == '-') {
      // Reached after the known options failed to match, so this test has to stay last in the
      // chain. A lone "-" lands here too.
      check.request = command_line_request::bad_option;
      check.argument = arg;
      return check;
    }
  }
  return check;
}

const char *brel_version_line() {
  // Built on the first call and kept until exit, which keeps the returned pointer valid.
  static const std::string line = std::string("Skiff ") + brel_game_connection::client_version + "\n";
  return line.c_str();
}

const char *brel_usage_text() {
  return "Usage: skiff [-l VERSION] [-n]\n"
         "       skiff --help | --version\n"
         "The graphical client of the text game Vellmoor.\n"
         "\n"
         "Options (matched without regard to case):\n"
         "  -l VERSION    record the version of the launcher that started the client\n"
         "  -n            record that an old launcher started the client\n"
         "  -h, --help    print this help and exit\n"
         "  --version     print the version and exit\n"
         "\n"
         "Environment:\n"
         "  SKIFF_SERVER_HOST     game server host (default game.vellmoor.net)\n"
         "  SKIFF_SERVER_PORT     game server port when none is given (default 3102)\n"
         "  SKIFF_CA_FILE         one more trusted authority (PEM) for the game server's certificate\n"
         "  SKIFF_WEB_HOST        the game's web site (default www.vellmoor.net)\n"
         "  SKIFF_SOUNDPACK_HOST  host the sound effects come from (default sounds.vellmoor.net)\n"
         "  SKIFF_SOUNDPACK_PORT  its port (default 80)\n"
         "  SKIFF_BROWSER         program that opens web addresses (default xdg-open)\n"
         "\n"
         "Files:\n"
         "  $XDG_CONFIG_HOME/Vellmoor/             settings (else ~/.config/Vellmoor/)\n"
         "  $XDG_STATE_HOME/vellmoor_skiff.txt     debug log (else ~/.local/state/, then ~,\n"
         "                                         $TMPDIR, /tmp and /var/tmp)\n"
         "\n"
         "Exit status: 0 after the player quits, 1 when start-up fails, 2 for an unknown option.\n";
}
