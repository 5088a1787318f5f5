/*
 * Interprets the event record's payload, either changing the session's login state or delivering a
 * new record of a more specific kind to the handlers attached there. Only colorflash takes
 * arguments, so it is matched by its first word and the others by the whole payload.
 */
#include <cstring>

#include "config/sconfig.h"
#include "session/brel_game_session.h"
#include "session/session_records.h"
#include "support/debug_log.h"
#include "support/string_helpers.h"

void handle_event_record(brel_game_session &session, const brel_record &record) {
  const char *payload = record.payload;
  brel_record event;
  if (word_equal(payload, "colorflash")) {
    if (!SConfig::instance().get_colorflash_enable()) return;
    const char *words = next_arg(payload);
    event.kind = brel_record_kind::colorflash;
    event.tag = record.tag;
    // Points into the original payload, so it is valid only as long as that is.
    event.payload = words ? words : "";
    event.length = (int)strlen(event.payload);
    session.deliver(event);
  } else if (strcmp(payload, "skpong") == 0) {
    // Stored before delivery, so handlers that ask the session see the same figure.
    session.set_last_ping_ms((int)session.connection().ping_elapsed_ms());
    event.kind = brel_record_kind::pong;
    event.tag = record.tag;
    event.number = session.last_ping_ms();
    session.deliver(event);
  } else if (strcmp(payload, "newcreate") == 0) {
    session.set_login_state(LOGIN_CREATING);
  } else if (strcmp(payload, "logoff") == 0) {
    session.set_login_state(LOGIN_LOGGED_OFF);
  } else if (get_debug_level() > 1) {
    debug_print("Warning in brel_mw::process_tagged_data(), got unhandled event '%s'.\n", payload);
  }
}
