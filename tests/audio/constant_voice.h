// A voice that plays one sample pair a given number of times and tells when it
// was destroyed, for checking the mixer's sums and its list handling.
#pragma once

#include <cstdint>

#include "audio/brel_audio_object.h"

struct constant_voice : brel_audio_object {
  constant_voice(int16_t l, int16_t r, int count, int *destroyed = nullptr)
      : left(l), right(r), remaining(count), destroyed_flag(destroyed) {}
  ~constant_voice() override {
    if (destroyed_flag) (*destroyed_flag)++;
  }
  int next_sample(int16_t *l, int16_t *r) override {
    *l = left;
    *r = right;
    return --remaining > 0;
  }
  int16_t left, right;
  int remaining;
  int *destroyed_flag;
};
