// Where a command line came from. Lines the server defined (hint buttons,
// popup commands) go to the server as they are; only what the player typed or
// bound may run the client's own "//" commands.
#pragma once

enum class command_origin { player, server };
