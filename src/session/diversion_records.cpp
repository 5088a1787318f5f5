/*
 * Switches display text into a named popup and back again, the append forms differing only in the
 * flag they pass to the display.
 */
#include "session/brel_game_session.h"
#include "session/session_records.h"

void handle_popup_diversion(brel_game_session &session, const brel_record &record) {
  brel_session_display &display = session.display();
  switch (record.kind) {
    case brel_record_kind::divert:
    case brel_record_kind::append:
      if (!display.divert_popup(record.payload, record.kind == brel_record_kind::append)) {
        // Must come before the text: it readies the main scrollback and resets the parser, so the
        // message does not land in the middle of server output.
        session.begin_client_message();
        display.client_text("Sorry, no popup window by that name has been defined.",
                            brel_connection_observer::normal_attributes, brel_connection_observer::normal_white);
        display.redraw_main();
      }
      break;
    case brel_record_kind::undivert:
      display.end_popup_diversion(false);
      break;
    case brel_record_kind::unappend:
      display.end_popup_diversion(true);
      break;
    default:
      break;
  }
}
