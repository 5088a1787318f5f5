// A mixer voice: something that yields stereo sample pairs until it is done.
#pragma once

#include <cstdint>

#include "support/brel_thread.h"

class brel_audio_object {
 public:
  virtual ~brel_audio_object() = default;
  // Writes one sample to each channel; returns non-zero while the voice wants
  // to be asked again. The pair written with the final zero is still mixed.
  virtual int next_sample(int16_t *left, int16_t *right) = 0;

  brel_audio_object *next = nullptr;  // link in the mixer's lists
};

// Whatever owns the data a playout voice reads (a soundpack entry). The count
// of voices still holding the data lets the owner limit simultaneous playouts.
struct brel_playout_owner {
  brel_mutex playout_lock;
  int playout_count = 0;

  int playouts() {
    std::lock_guard<brel_mutex> hold(playout_lock);
    return playout_count;
  }
};
