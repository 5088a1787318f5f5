/*
 * Looks for a version request among the arguments and builds the line that answers it.
 */
#include "app/version_option.h"

#include <string>

#include "net/brel_game_connection.h"
#include "support/string_helpers.h"

bool brel_command_line_asks_version(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i] ? argv[i] : "";
    if (word_equal(arg, "-l"))
      i++;
    else if (word_equal(arg, "--version"))
      return true;
  }
  return false;
}

const char *brel_version_line() {
  // Static, so the returned pointer stays valid after the call.
  static const std::string line = std::string("Skiff ") + brel_game_connection::client_version + "\n";
  return line.c_str();
}
