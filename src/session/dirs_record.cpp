/*
 * Reads the on/off word and the exits from a dirs payload, with -1 for what was not given, and
 * stores the exits in the session.
 */
#include "session/dirs_record.h"

#include "session/brel_game_session.h"
#include "session/session_records.h"
#include "support/debug_log.h"
#include "support/string_helpers.h"

brel_dirs_record read_dirs_record(const char *payload) {
  brel_dirs_record dirs;
  if (word_equal(payload, "on"))
    dirs.enable = 1;
  else if (word_equal(payload, "off"))
    dirs.enable = 0;
  const char *second = next_arg(payload);
  if (second) dirs.exits_mask = exits_mask_from_word(second);
  return dirs;
}

void handle_dirs_record(brel_game_session &session, const brel_record &record) {
  const brel_dirs_record dirs = read_dirs_record(record.payload);
  // A bad first word still leaves the exits to the buttons and the map.
  if (dirs.enable < 0 && get_debug_level() > 1)
    debug_print("Warning in brel_mw::process_tagged_data(), bad dirs string '%s'.\n", record.payload);
  // A negative mask means no exits were read, so the ones from the previous record stay in force.
  if (dirs.exits_mask >= 0) session.set_exits_mask(dirs.exits_mask);
}
