/*
 * Produces the samples for each kind of voice, either computed from counters or read from memory,
 * and hands new voices to the mixer. The mixer calls next_sample once per frame; a zero result
 * ends the voice, and its destructor then releases its claim on the owner's data.
 */
#include "audio/brel_audio_voices.h"

#include <mutex>

#include "audio/brel_audio_mixer.h"
#include "support/brel_random.h"

brel_audio_white_noise::brel_audio_white_noise(int duration_ms)
    : remaining_((int)(duration_ms * 44100.0 / 1000.0)) {}

int brel_audio_white_noise::next_sample(int16_t *left, int16_t *right) {
  brel_random &random = program_random();
  *left = (int16_t)((int)(random.next() & 0xfff) - 2048);
  *right = (int16_t)((int)(random.next() & 0xfff) - 2048);
  // The count drops after the pair is written, so even a duration of 0 yields one pair.
  return --remaining_ > 0;
}

int brel_audio_noise_tick::next_sample(int16_t *left, int16_t *right) {
  // Fades the click out in a straight line: 2048 at the first sample, 1024 halfway with 176
  // remaining, 5 at the last.
  int envelope = (remaining_ * 2048) / total_;
  seed_ = seed_ * 1103515245u + 12345u;
  // Each step drops a sixteenth of the old sum before adding new noise, which smooths the noise
  // and keeps the sum bounded.
  accumulator_ = accumulator_ - (accumulator_ >> 4) + ((int)(seed_ & 0xfff) - 2048) * envelope;
  *left = *right = (int16_t)(accumulator_ / 4096);
  return --remaining_ > 0;
}

int brel_audio_wall_bump::next_sample(int16_t *left, int16_t *right) {
  value_ = (int16_t)(value_ + step_);
  // Rising by 74, the value reaches 8214 after 111 samples and turns. The next sample is 8140,
  // back inside the limit, so the step flips only once per peak.
  if (value_ >= limit_) step_ = -step_;
  if (value_ <= -limit_) step_ = -step_;
  *left = *right = value_;
  return --remaining_ > 0;
}

// The data is not copied, so it must outlive the voice, and so must the owner if there is one.
brel_audio_playout_memory::brel_audio_playout_memory(const void *data, int size, brel_playout_owner *owner)
    : owner_(owner), data_((const unsigned char *)data), size_(size) {
  if (owner_) {
    std::lock_guard<brel_mutex> hold(owner_->playout_lock);
    owner_->playout_count++;
  }
}

brel_audio_playout_memory::~brel_audio_playout_memory() {
  if (owner_) {
    std::lock_guard<brel_mutex> hold(owner_->playout_lock);
    owner_->playout_count--;
  }
}

int brel_audio_playout_memory::sample_at(int offset) const {
  return (int16_t)(uint16_t)(data_[offset] | (data_[offset + 1] << 8));
}

int brel_audio_playout_mono_memory::next_sample(int16_t *left, int16_t *right) {
  // A sample needs two bytes, so an odd last byte is ignored. Nothing is written on this path; the
  // mixer's zeros stand.
  if (position_ + 1 >= size_) return 0;
  *left = *right = (int16_t)sample_at(position_);
  position_ += 2;
  return 1;
}

int brel_audio_playout_stereo_memory::next_sample(int16_t *left, int16_t *right) {
  // A pair takes four bytes, so an incomplete final pair is dropped.
  if (position_ + 3 >= size_) return 0;
  *left = (int16_t)sample_at(position_);
  *right = (int16_t)sample_at(position_ + 2);
  position_ += 4;
  return 1;
}

void brel_play_white_noise(int duration_ms) { add_voice(new brel_audio_white_noise(duration_ms)); }
void brel_play_noise_tick() { add_voice(new brel_audio_noise_tick()); }
void brel_play_wall_bump() { add_voice(new brel_audio_wall_bump()); }

void brel_play_mono_memory(const void *data, int size, brel_playout_owner *owner) {
  add_voice(new brel_audio_playout_mono_memory(data, size, owner));
}

void brel_play_stereo_memory(const void *data, int size, brel_playout_owner *owner) {
  add_voice(new brel_audio_playout_stereo_memory(data, size, owner));
}
