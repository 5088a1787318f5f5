/*
 * Returns connection settings from environment variables, with built-in defaults except for the
 * certificate file; a variable set to an empty string counts as unset.
 */
#include "net/server_settings.h"

#include <cstdlib>

#include "support/string_helpers.h"

static const char *nonempty_env(const char *name) {
  const char *value = getenv(name);
  return (value && *value) ? value : nullptr;
}

const char *game_server_host() {
  const char *host = nonempty_env("SKIFF_SERVER_HOST");
  return host ? host : "game.vellmoor.net";
}

int game_server_port() {
  const char *text = nonempty_env("SKIFF_SERVER_PORT");
  int port = 0;
  // Text that fails to parse, or a number outside 1 to 65535, falls through to the default, so
  // "70000" yields 3102.
  if (text && parse_number(text, &port) && port > 0 && port < 65536) return port;
  return 3102;
}

const char *game_server_ca_file() { return nonempty_env("SKIFF_CA_FILE"); }

const char *web_site_host() {
  const char *host = nonempty_env("SKIFF_WEB_HOST");
  return host ? host : "www.vellmoor.net";
}

const char *info_server_host() {
  const char *host = nonempty_env("SKIFF_INFO_HOST");
  return host ? host : "info.vellmoor.net";
}
