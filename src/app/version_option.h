// "--version" on the command line: answered before the toolkit starts, so it
// works without a display (from a terminal, a package script, a test).
#pragma once

// Whether an argument after the executable name is --version (case ignored,
// like the other options). The argument right after -l is the launcher version
// whatever it says, so it never counts.
bool brel_command_line_asks_version(int argc, char **argv);

// "Skiff " + the client version + a line feed.
const char *brel_version_line();
