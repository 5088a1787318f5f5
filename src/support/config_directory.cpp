/*
 * Works out the settings path from the environment, has the directory made and probed, and keeps
 * the outcome for later queries. Two strings hold the result, and after a completed set-up exactly
 * one is filled: the usable directory or the one that failed. No lock guards them, so set-up has
 * to be finished before other threads ask.
 */
#include "support/config_directory.h"

#include <cstdlib>
#include <string>

#include "support/debug_log.h"
#include "support/file_helpers.h"

namespace {
// Empty until set up (or when the directory could not be made).
std::string config_directory;
// The directory set-up tried and could not make or write; empty otherwise.
std::string unwritable_directory;
}  // namespace

int brel_client_set_up_config_directory(const char *base_name) {
  if (!base_name) return 0;
  // A repeated call is reported but still carries on and replaces the stored outcome.
  if (!config_directory.empty()) {
    debug_report("Error in brel_client_set_up_config_directory(), attempt to change config directory path after "
                 "initial configuration.",
                 DEBUG_CAT_ERROR2);
    debug_reportf(DEBUG_CAT_NOTE, "Old path '%s', new base name '%s'", config_directory.c_str(), base_name);
  }
  std::string appdata;
  const char *xdg = getenv("XDG_CONFIG_HOME");
  const char *home = getenv("HOME");
  // An empty variable counts as unset. With only HOME=/home/u and the base name "app" the path
  // becomes /home/u/.config/app.
  if (xdg && *xdg)
    appdata = xdg;
  else if (home && *home)
    appdata = std::string(home) + "/.config";
  else {
    debug_report("Error in brel_client_set_up_config_directory(), no %APPDATA% environment variable, cannot continue.",
                 DEBUG_CAT_ERROR2);
    // Leaving here keeps both strings as they were, so config_directory_warning has nothing new to
    // tell.
    return 0;
  }
  std::string path = appdata + "/" + base_name;
  int ok = brel_create_and_check_writeable_directory(path.c_str(), 0700, nullptr);
  debug_reportf(DEBUG_CAT_NOTE, "Checking config directory: %s%s", path.c_str(), ok ? "" : " [FAIL]");
  if (!ok)
    debug_reportf(DEBUG_CAT_WARN,
                  "Warning in brel_client_set_up_config_directory(), unable to create '%s' directory in %%APPDATA%%?",
                  base_name);
  // Both strings are assigned on every completed run, so a later success clears an earlier failure
  // and the reverse.
  config_directory = ok ? path : std::string();
  unwritable_directory = ok ? std::string() : path;
  debug_reportf(DEBUG_CAT_NOTE, "brel_client_set_up_config_directory() - got final config directory '%s'",
                ok ? config_directory.c_str() : "(null)");
  return 1;
}

// The pointer refers to the stored string and is good only until the next set-up or reset.
const char *get_config_directory() { return config_directory.empty() ? nullptr : config_directory.c_str(); }

std::string config_directory_warning() {
  if (unwritable_directory.empty()) return "";
  return "\nThe settings directory " + unwritable_directory + " cannot be written: settings will not be saved.\n";
}

void reset_config_directory_for_tests() {
  config_directory.clear();
  unwritable_directory.clear();
}
