// The help texts of the Help menu and of "//help" and "//version", written as
// client messages into the main scrollback.
#pragma once

class brel_command_target;

// The framing line: bright yellow dashes, then normal white again.
void write_separator(brel_command_target &target);
// The keys of the client; the function-key line only while logged in.
void write_keyboard_shortcuts(brel_command_target &target);
// Logged in: the server's help (server_command goes to it, nothing is shown).
// Otherwise a note why the in-game help is not there.
void write_in_game_help(brel_command_target &target, const char *server_command);
// The client's version, the launcher's when one was given and the config
// directory; logged in, the server is asked for its version.
void write_about(brel_command_target &target);
