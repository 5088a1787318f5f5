/*
 * Generates numbers from a ring of eight words and a carry, each step replacing one word. Seeding
 * disturbs the ring, and restoring returns it to the state set by the constructor.
 */
#include "support/brel_random.h"

brel_random::brel_random() {
  uint32_t x = 123456789u;
  for (int i = 0; i < 8; i++) {
    saved_words_[i] = words_[i] = x;
    x = x * 1664525u + 1013904223u;
  }
}

void brel_random::mix(uint32_t seed) {
  uint32_t y = seed;
  for (int i = 0; i < 8; i++) {
    y = y * 1664525u + 1013904223u;
    words_[i] ^= y;
  }
  for (int i = 0; i < 8; i++) next();
}

void brel_random::restore() {
  for (int i = 0; i < 8; i++) words_[i] = saved_words_[i];
  index_ = saved_index_;
  carry_ = saved_carry_;
}

uint32_t brel_random::next() {
  // The product plus a 32-bit carry fits in 64 bits. The low half is both new word and result, the
  // high half the next carry.
  uint64_t t = 809430660ull * words_[index_] + carry_;
  words_[index_] = (uint32_t)t;
  carry_ = (uint32_t)(t >> 32);
  index_ = (index_ + 1) & 7;
  return (uint32_t)t;
}

double brel_random::next_fraction() { return (double)(next() >> 1) / 2147483648.0; }

// Scales 16 random bits: for n = 6 the largest draw gives 6 * 65535 >> 16 = 5.
int brel_random::below(int n) { return (int)(((int64_t)n * (int64_t)(next() & 0xFFFF)) >> 16); }

brel_random &program_random() {
  static brel_random generator;
  return generator;
}
