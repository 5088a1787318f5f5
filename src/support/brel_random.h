// The lag-8 multiply-with-carry random generator.
#pragma once

#include <cstdint>

class brel_random {
 public:
  brel_random();
  void mix(uint32_t seed);
  void restore();
  uint32_t next();
  double next_fraction();
  // 0 to n - 1 for positive n.
  int below(int n);

 private:
  int index_ = 0;
  int saved_index_ = 0;
  uint32_t saved_words_[8];
  uint32_t words_[8];
  uint32_t saved_carry_ = 362436;
  uint32_t carry_ = 362436;
};

// The program-wide generator, seeded from the clock at start-up.
brel_random &program_random();
