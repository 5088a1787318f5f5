// The audio output's place in start-up, the `sound` record and shut-down.
#pragma once

class brel_game_session;

// At the end of start-up: starts the output when sound is on. A failed start is
// logged and switches sound off in the configuration, which clears the menu mark.
void start_audio_at_startup();
// Plays the sound each `sound` record names (the table lets them through only
// while sound is on).
void attach_sound_records(brel_game_session &session);
