// A whole game stream through a session without a display: the stream parser,
// the records the session handles itself (login, events, installation ids,
// popup and channel diversions, exits) and the dispatch to attached handlers.
// Checks that the exits and the login state stay within their ranges.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "config/sconfig.h"
#include "session/brel_game_session.h"
#include "session/recording_session_display.h"
#include "support/config_directory.h"
#include "support/debug_log.h"
#include "text/ansi_color_schemes.h"

#include "fuzz/fuzz_require.h"

namespace {

// Logins read character files: they come from a private configuration folder.
bool set_up_once() {
  const char *tmp = getenv("TMPDIR");
  const std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/skiff_session_fuzz_" + std::to_string(getpid());
  setenv("XDG_CONFIG_HOME", base.c_str(), 1);
  brel_client_set_up_config_directory("Vellmoor");
  set_debug_level(0);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = set_up_once();
  (void)ready;
  SConfig::instance().reset_for_tests();
  SConfig::instance().setup_default_config(nullptr);
  set_ansi_color_scheme(0);

  recording_session_display display;
  display.popups = {"board", "notes"};
  brel_game_session session(display);
  // In pieces, as reads of the socket deliver it.
  for (size_t at = 0; at < size;) {
    const size_t piece = std::min<size_t>(size - at, 1 + data[at] % 97);
    session.parser().process_socket_data(data + at, (int)piece);
    at += piece;
  }
  const int mask = session.exits_mask();
  require(mask >= -1, "exits mask below -1");
  const int state = session.login_state();
  require(state == LOGIN_NONE || state == LOGIN_LOGGED_IN || state == LOGIN_CREATING || state == LOGIN_LOGGED_OFF,
          "unknown login state");
  session.take_status_report_request();
  session.take_config_save_request();
  return 0;
}
