/*
 * Sums the active voices into stereo output and moves each voice from the active list to the
 * finished list when it ends or is pushed out. mix() does this under the voice lock and never
 * deletes; reap_voices() later detaches the lists and destroys the voices. Where both locks are
 * needed, voice_lock_ is taken before finished_lock_, and that order must be kept to avoid a
 * deadlock.
 */
#include "audio/brel_audio_mixer.h"

#include <mutex>

// Small sums pass unchanged and each further doubling of the level is squeezed harder: 40000 gives
// 5000 + 16384 = 21384. The offsets make the segments meet, as 32767 gives 20479 and 32768 gives
// 20480.
int brel_audio_soft_limit(int32_t x) {
  // Shifts of negative sums round toward minus infinity, as >> does here.
  if (x >= 262144) return 32767;
  if (x >= 131072) return (x >> 5) + 24576;
  if (x >= 65536) return (x >> 4) + 20480;
  if (x >= 32768) return (x >> 3) + 16384;
  if (x >= 16384) return (x >> 2) + 12288;
  if (x > -16384) return x;
  if (x > -32768) return (x >> 2) - 12288;
  if (x > -65536) return (x >> 3) - 16384;
  if (x > -131072) return (x >> 4) - 20480;
  // The offset is one smaller than on the positive side because the shift rounds down: -262143 >>
  // 5 is -8192, which lands exactly on the floor of -32767.
  if (x > -262144) return (x >> 5) - 24575;
  return -32767;
}

namespace {

void destroy_list(brel_audio_object *voice) {
  while (voice) {
    brel_audio_object *next = voice->next;
    delete voice;
    voice = next;
  }
}

}  // namespace

brel_audio_mixer::~brel_audio_mixer() {
  destroy_list(active_);
  destroy_list(finished_);
}

void brel_audio_mixer::add_voice(brel_audio_object *voice) {
  {
    std::lock_guard<brel_mutex> hold(voice_lock_);
    voice->next = active_;
    active_ = voice;
    // Adding a 257th voice moves the oldest to the finished list and brings the count back to 256.
    if (++active_count_ > max_active_voices) retire_oldest_locked();
  }
  // Called after the block ends because reap_voices takes voice_lock_ itself.
  reap_voices();
}

// The caller must hold voice_lock_ and the list must not be empty. New voices go in at the head,
// so the oldest is the tail.
void brel_audio_mixer::retire_oldest_locked() {
  brel_audio_object **link = &active_;
  while ((*link)->next) link = &(*link)->next;
  brel_audio_object *oldest = *link;
  *link = nullptr;
  active_count_--;
  std::lock_guard<brel_mutex> hold(finished_lock_);
  oldest->next = finished_;
  finished_ = oldest;
}

void brel_audio_mixer::reap_voices() {
  // Lists are detached under their locks and destroyed outside them, so a
  // destructor never runs while the callback waits for the voice lock.
  brel_audio_object *discarded = nullptr;
  if (!enabled.load()) {
    std::lock_guard<brel_mutex> hold(voice_lock_);
    discarded = active_;
    active_ = nullptr;
    active_count_ = 0;
  }
  destroy_list(discarded);
  brel_audio_object *finished;
  {
    std::lock_guard<brel_mutex> hold(finished_lock_);
    finished = finished_;
    finished_ = nullptr;
  }
  destroy_list(finished);
}

void brel_audio_mixer::mix(int16_t *out, int frames) {
  std::lock_guard<brel_mutex> hold(voice_lock_);
  for (int f = 0; f < frames; f++) {
    int32_t left_sum = 0, right_sum = 0;
    brel_audio_object **link = &active_;
    while (brel_audio_object *voice = *link) {
      // Read before the voice can be relinked, since joining the finished list overwrites its next
      // pointer.
      brel_audio_object *successor = voice->next;
      int16_t left = 0, right = 0;
      if (voice->next_sample(&left, &right)) {
        link = &voice->next;
      } else {
        *link = successor;
        active_count_--;
        std::lock_guard<brel_mutex> hold_finished(finished_lock_);
        voice->next = finished_;
        finished_ = voice;
      }
      left_sum += left;
      right_sum += right;
    }
    out[2 * f] = (int16_t)brel_audio_soft_limit(left_sum);
    out[2 * f + 1] = (int16_t)brel_audio_soft_limit(right_sum);
  }
}

int brel_audio_mixer::active_voices() {
  std::lock_guard<brel_mutex> hold(voice_lock_);
  return active_count_;
}

int brel_audio_mixer::finished_voices() {
  std::lock_guard<brel_mutex> hold(finished_lock_);
  int count = 0;
  for (brel_audio_object *v = finished_; v; v = v->next) count++;
  return count;
}

brel_audio_mixer &audio_mixer() {
  // Never destroyed: the stream's thread may still be mixing while the process exits.
  static brel_audio_mixer *mixer = new brel_audio_mixer;
  return *mixer;
}

void add_voice(brel_audio_object *voice) { audio_mixer().add_voice(voice); }

void reap_voices() { audio_mixer().reap_voices(); }
