// Every test process runs with HOME, XDG_CONFIG_HOME, XDG_STATE_HOME and TMPDIR in a
// private temporary directory, created before main and removed at exit.
#pragma once

#include <string>

#include "support/debug_log.h"

namespace skiff_test {

// The private directory of this test process.
const std::string &sandbox_dir();
// A fresh empty directory inside the sandbox.
std::string make_temp_dir(const char *label);
std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &contents);
bool file_exists(const std::string &path);
// The project's source directory (for fixtures and tools).
std::string source_dir();
// The build directory the tests belong to.
std::string binary_dir();

// Sends the debug log to a fresh file in the sandbox and returns its path.
std::string capture_debug_log();

// Restores the debug level a test changed.
struct debug_level_guard {
  int saved = get_debug_level();
  ~debug_level_guard() { set_debug_level(saved); }
};

}  // namespace skiff_test
