/*
 * Keeps the launcher version and screen size in file-level variables behind plain accessors, and
 * holds the logic for parsing arguments, checking a measured size and counting down to exit.
 * brel_accept_screen_size only returns a corrected size; it takes effect once passed to
 * set_screen_size.
 */
#include "app/startup.h"

#include <cstring>
#include <ctime>

#include "support/debug_log.h"
#include "support/brel_random.h"
#include "support/string_helpers.h"

namespace {
char launcher_version[257];
screen_size the_screen_size;
}  // namespace

const char *get_launcher_version() { return launcher_version; }

void brel_read_command_line(int argc, char **argv) {
  bool next_is_version = false;
  for (int i = 0; i < argc; i++) {
    const char *arg = argv[i] ? argv[i] : "";
    bool verbose = get_debug_level() > 1;
    if (i == 0) {
      if (verbose) debug_print("DEBUG - Command line executable name:  %s\n", arg);
    } else if (next_is_version) {
      // Whatever follows -l is taken as the version, even another option: "-l -n" stores "-n". A
      // final -l with nothing after it leaves the version unchanged.
      next_is_version = false;
      strncpy(launcher_version, arg, 256);
      // strncpy adds no terminator when the argument has 256 or more characters, so the last byte
      // is set by hand.
      launcher_version[256] = 0;
      if (verbose) debug_print("DEBUG - Command line launcher version: %s\n", arg);
    } else if (word_equal(arg, "-l")) {
      next_is_version = true;
      if (verbose) debug_print("DEBUG - Command line launcher flag:    %s\n", arg);
    } else if (word_equal(arg, "-n")) {
      strcpy(launcher_version, "(old style launcher)");
      if (verbose) debug_print("DEBUG - Command line old launcher:     %s\n", arg);
    } else if (verbose) {
      debug_print("DEBUG - Unknown command line arg:      %s\n", arg);
    }
  }
}

void brel_seed_program_random() { program_random().mix((uint32_t)time(nullptr)); }

screen_size brel_accept_screen_size(int width, int height) {
  screen_size size{width, height};
  // Each dimension is corrected separately: 0 by 600 becomes 640 by 600.
  if (size.width < 1) {
    if (get_debug_level() > 0)
      debug_print("Error in OnInit(), got bogus screen/display xsize of %d.  Setting to 640.\n", width);
    size.width = 640;
  }
  if (size.height < 1) {
    if (get_debug_level() > 0)
      debug_print("Error in OnInit(), got bogus screen/display ysize of %d.  Setting to 480.\n", height);
    size.height = 480;
  }
  if (get_debug_level() > 1) debug_print("OnInit(), got screen/display size of %d, %d.\n", size.width, size.height);
  return size;
}

const screen_size &get_screen_size() { return the_screen_size; }
void set_screen_size(const screen_size &size) { the_screen_size = size; }

brel_exit_countdown::action brel_exit_countdown::tick() {
  // After request() sets 10, the ninth tick reaches 1 and returns orderly_exit, and the tenth
  // reaches 0 and returns forced_exit. Later ticks return none until the next request.
  if (value_ > 0) {
    value_--;
    if (value_ == 0) return action::forced_exit;
  }
  return value_ == 1 ? action::orderly_exit : action::none;
}
