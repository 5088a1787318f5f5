/*
 * Reads host and port from the environment; an unset or empty variable, or a port outside 1 to
 * 65535, gives the default.
 */
#include "updater/soundpack_settings.h"

#include <cstdlib>

#include "support/string_helpers.h"

const char *soundpack_host() {
  const char *host = getenv("SKIFF_SOUNDPACK_HOST");
  return host && *host ? host : "sounds.vellmoor.net";
}

int soundpack_port() {
  const char *text = getenv("SKIFF_SOUNDPACK_PORT");
  int port = 0;
  if (text && *text && parse_number(text, &port) && port > 0 && port < 65536) return port;
  return 80;
}
