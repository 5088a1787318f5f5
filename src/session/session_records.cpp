/*
 * Maps record kinds to the session's handler functions and attaches them to the table. One handler
 * may serve several kinds and then tells them apart by record.kind.
 */
#include "session/session_records.h"

#include "config/sconfig.h"
#include "session/brel_game_session.h"

namespace {

constexpr struct {
  brel_record_kind kind;
  void (*handle)(brel_game_session &, const brel_record &);
} session_handlers[] = {
    {brel_record_kind::login, handle_login_record},
    {brel_record_kind::event, handle_event_record},
    {brel_record_kind::dirs, handle_dirs_record},
    {brel_record_kind::uuid, handle_uuid_record},
    {brel_record_kind::chdiv, handle_channel_diversion},
    {brel_record_kind::chudiv, handle_channel_diversion},
    {brel_record_kind::divert, handle_popup_diversion},
    {brel_record_kind::append, handle_popup_diversion},
    {brel_record_kind::undivert, handle_popup_diversion},
    {brel_record_kind::unappend, handle_popup_diversion},
};

}  // namespace

void register_session_records(brel_game_session &session, brel_record_table &table) {
  for (const auto &entry : session_handlers) {
    auto handle = entry.handle;
    // The session is captured by reference and must outlive the table, which holds when the table
    // is its own member.
    table.attach(entry.kind, [&session, handle](const brel_record &record) { handle(session, record); });
  }
  // The audio setting is read whenever the gate runs, so a change needs no new registration.
  table.set_gate(brel_record_kind::sound, [] { return SConfig::instance().GetSystemAudio() != 0; });
}
