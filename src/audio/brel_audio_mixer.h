// The software mixer: a list of active voices summed frame by frame through a
// soft limiter. The output stream's callback thread mixes; the user-interface
// thread adds voices and destroys finished ones (reaping).
#pragma once

#include <atomic>
#include <cstdint>

#include "audio/brel_audio_object.h"
#include "support/brel_thread.h"

// Piecewise linear limiter from a 32-bit sum of voices to a 16-bit sample.
int brel_audio_soft_limit(int32_t sum);

class brel_audio_mixer {
 public:
  // A flood of voices (a burst of records, say) must not make one buffer cost
  // more than its playing time: beyond this many the oldest voice is retired.
  static constexpr int max_active_voices = 256;

  brel_audio_mixer() = default;
  ~brel_audio_mixer();
  brel_audio_mixer(const brel_audio_mixer &) = delete;
  brel_audio_mixer &operator=(const brel_audio_mixer &) = delete;

  // Takes ownership of the voice (newest first), then reaps.
  void add_voice(brel_audio_object *voice);
  // Destroys finished voices, and every active one while output is off.
  void reap_voices();
  // Mixes frames sample pairs, interleaved left/right, into out.
  void mix(int16_t *out, int frames);

  int active_voices();
  int finished_voices();

  // Set while output is on; cleared, the next reap discards every voice.
  std::atomic<int> enabled{0};
  // Set from a successful start until the first callback has run.
  std::atomic<int> starting{0};

 private:
  void retire_oldest_locked();

  brel_mutex voice_lock_;     // taken first
  brel_mutex finished_lock_;  // then this one
  brel_audio_object *active_ = nullptr;
  int active_count_ = 0;
  brel_audio_object *finished_ = nullptr;
};

// The process-wide mixer that the output stream plays.
brel_audio_mixer &audio_mixer();
// Hands a voice to the process-wide mixer; it is destroyed at once while output is off.
void add_voice(brel_audio_object *voice);
void reap_voices();
