#include <string>

#include "config/sconfig.h"
#include "session/brel_game_session.h"
#include "session/session_records.h"
#include "support/text_buffer.h"
#include "text/ansi_color_schemes.h"

void handle_login_record(brel_game_session &session, const brel_record &record) {
  // The name ends at the first line feed; an empty one only logs in.
  text_buffer name;
  name.copy_line(record.payload);
  if (name.c_str()[0]) {
    session.set_title(std::string("Vellmoor - Player ") + name.c_str());
    SConfig::instance().select_character(name.c_str());
    // The character's colour scheme applies to text from now on.
    set_ansi_color_scheme(SConfig::instance().get_font_colors_setting());
    session.display().apply_fonts();
  }
  session.set_login_state(LOGIN_LOGGED_IN);
  session.display().logged_in();
  session.request_status_report();
}
