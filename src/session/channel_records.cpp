/*
 * Keeps the display's channel diversion and the session's flag in step; the session passes that
 * flag with later display text.
 */
#include "session/brel_game_session.h"
#include "session/session_records.h"

void handle_channel_diversion(brel_game_session &session, const brel_record &record) {
  if (record.kind == brel_record_kind::chdiv) {
    session.display().divert_channel(record.payload);
    session.set_channel_diversion(true);
  } else {
    session.display().clear_divert_channel();
    session.set_channel_diversion(false);
  }
}
