/*
 * Starts sound output when the stored setting asks for it, clears that setting after a failed
 * start, and hands the payload of each sound record in a session to the sound pack's parser.
 */
#include "app/audio_startup.h"

#include "audio/brel_audio_output.h"
#include "audio/brel_soundpack.h"
#include "config/sconfig.h"
#include "session/brel_game_session.h"
#include "support/debug_log.h"

void start_audio_at_startup() {
  SConfig &store = SConfig::instance();
  if (!store.GetSystemAudio() || start_audio()) return;
  if (get_debug_level() > 1)
    debug_print("Warning in brel_mw::delayed_initialization() - unable to open audio path.  Disabling in config.\n");
  store.SetSystemAudio(0);
}

void attach_sound_records(brel_game_session &session) {
  session.attach(brel_record_kind::sound,
                 [](const brel_record &record) { brel_soundpack::parse_audio_tag(record.payload); });
}
