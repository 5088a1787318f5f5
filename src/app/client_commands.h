// The command processor: every line the player enters and every command a
// button or popup produces passes through send_command. It echoes the line,
// runs the client's own "//" commands, sends everything else to the server, and
// while disconnected understands a few words such as "connect".
#pragma once

#include "config/sconfig.h"
#include "input/brel_command_target.h"

// Echo (when asked and allowed), then the first matching client command, else
// the server while connected, else the disconnected commands; last a redraw.
// (A target's own send_command member reaches this one as ::send_command.)
void send_command(brel_command_target &target, const char *text, bool echo,
                  const SConfig &config = SConfig::instance());
// A line the server defined (a hint button's command, a popup's) is echoed and
// sent to the server as it is, never run as a client command.
void send_command(brel_command_target &target, const char *text, bool echo, command_origin origin,
                  const SConfig &config = SConfig::instance());

void show_command_help(brel_command_target &target);
void show_debug_status(brel_command_target &target);
// argument: the text after the command word, or null.
void set_debug_level_command(brel_command_target &target, const char *argument);
void set_debug_file_command(brel_command_target &target, const char *argument);

// A leading decimal integer (blanks skipped, optional sign); 0 when there is no
// number. Values beyond the int range are clamped.
int parse_leading_int(const char *text);
