// The options answered before the toolkit starts (--help, --version and the
// unknown ones), so they work without a display: from a terminal, a package
// script, a test. -l VERSION and -n are read later, at start-up.
#pragma once

#include <string>

enum class command_line_request { run, show_help, show_version, bad_option };

struct command_line_check {
  command_line_request request = command_line_request::run;
  // The unknown option, for bad_option.
  std::string argument;
};

// Looks at the arguments after the executable name, in order, and stops at the
// first --help (or -h), --version or unknown option (a word beginning with '-').
// Words are compared without regard to case, like -l and -n; the word after -l
// is the launcher version whatever it says. Other words are left to start-up,
// which logs and ignores them.
command_line_check brel_check_command_line(int argc, char **argv);

// "Skiff " + the client version + a line feed.
const char *brel_version_line();
// The usage: options, environment variables and where the files live.
const char *brel_usage_text();
