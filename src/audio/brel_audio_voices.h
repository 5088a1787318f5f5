// The five mixer voices: three synthesized effects and two players of decoded
// sound data held in memory. Constructing a voice only prepares it; the play_
// functions hand a new voice to the process-wide mixer, which owns it from then on.
#pragma once

#include <cstdint>

#include "audio/brel_audio_object.h"

class brel_audio_white_noise : public brel_audio_object {
 public:
  explicit brel_audio_white_noise(int duration_ms);
  int next_sample(int16_t *left, int16_t *right) override;

 private:
  int remaining_;
};

// The short click of an image button; every tick sounds the same.
class brel_audio_noise_tick : public brel_audio_object {
 public:
  brel_audio_noise_tick() = default;
  int next_sample(int16_t *left, int16_t *right) override;

 private:
  int remaining_ = 352;
  int total_ = 352;
  int accumulator_ = 0;
  uint32_t seed_ = 689052;
};

// A low triangle wave of about 100 Hz for 15 ms: a move failed against a wall.
class brel_audio_wall_bump : public brel_audio_object {
 public:
  brel_audio_wall_bump() = default;
  int next_sample(int16_t *left, int16_t *right) override;

 private:
  int remaining_ = 661;
  int limit_ = 8192;
  int step_ = 74;
  int16_t value_ = 0;
};

// Plays 16-bit little-endian samples it does not own; the owner (may be null)
// counts the voices still reading its data.
class brel_audio_playout_memory : public brel_audio_object {
 protected:
  brel_audio_playout_memory(const void *data, int size, brel_playout_owner *owner);
  ~brel_audio_playout_memory() override;
  int sample_at(int offset) const;

  int position_ = 0;
  brel_playout_owner *owner_;
  const unsigned char *data_;
  int size_;
};

class brel_audio_playout_mono_memory : public brel_audio_playout_memory {
 public:
  brel_audio_playout_mono_memory(const void *data, int size, brel_playout_owner *owner)
      : brel_audio_playout_memory(data, size, owner) {}
  int next_sample(int16_t *left, int16_t *right) override;
};

// The data holds interleaved left/right pairs.
class brel_audio_playout_stereo_memory : public brel_audio_playout_memory {
 public:
  brel_audio_playout_stereo_memory(const void *data, int size, brel_playout_owner *owner)
      : brel_audio_playout_memory(data, size, owner) {}
  int next_sample(int16_t *left, int16_t *right) override;
};

void brel_play_white_noise(int duration_ms);
// The click of an image button pressed with the mouse.
void brel_play_noise_tick();
// The bump of a move that failed against a wall.
void brel_play_wall_bump();
void brel_play_mono_memory(const void *data, int size, brel_playout_owner *owner);
void brel_play_stereo_memory(const void *data, int size, brel_playout_owner *owner);
