/*
 * Sets the assigned id, gives the connection the resulting value at once and leaves saving for
 * later.
 */
#include "config/system_config.h"
#include "session/brel_game_session.h"
#include "session/session_records.h"

void handle_uuid_record(brel_game_session &session, const brel_record &record) {
  set_uuid(record.payload);
  session.connection().set_installation_id(system_config().installation_id);
  session.request_config_save();
}
