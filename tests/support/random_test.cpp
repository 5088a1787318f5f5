/*
 * Checks the random number generator against a small independent model that is stepped alongside
 * it. Both must consume values in the same order, since one extra or missing call shifts
 * everything after it. The tests cover the raw sequence, seeding with mix(), going back with
 * restore(), and the two helpers that scale a raw value.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "support/brel_random.h"

namespace {

// An independent model of the generator, written from its definition.
struct reference_generator {
  uint32_t words[8], carry = 362436;
  int index = 0;
  reference_generator() {
    uint32_t x = 123456789u;
    for (uint32_t &w : words) {
      w = x;
      x = x * 1664525u + 1013904223u;
    }
  }
  uint32_t next() {
    // The low half of the 64-bit result replaces the word and is the output; the high half is
    // carried into the next step. Even with the largest word and carry the sum fits in 64 bits.
    uint64_t t = (uint64_t)809430660u * words[index] + carry;
    words[index] = (uint32_t)t;
    carry = (uint32_t)(t >> 32);
    index = (index + 1) % 8;
    return (uint32_t)t;
  }
};

TEST(Random, FirstOutputOfDefaultGenerator) {
  brel_random generator;
  EXPECT_EQ(generator.next(), (uint32_t)(809430660ull * 123456789ull + 362436ull));
}

TEST(Random, SequenceMatchesDefinitionAcrossCarries) {
  brel_random generator;
  reference_generator reference;
  for (int i = 0; i < 1000; i++) ASSERT_EQ(generator.next(), reference.next()) << i;
}

TEST(Random, MixAndRestore) {
  brel_random generator;
  reference_generator reference;
  uint32_t y = 2024;
  for (uint32_t &w : reference.words) {
    y = y * 1664525u + 1013904223u;
    w ^= y;
  }
  // mix() also discards eight outputs, one for each word, so the model has to do the same.
  for (int i = 0; i < 8; i++) reference.next();
  generator.mix(2024);
  uint32_t first = generator.next();
  EXPECT_EQ(first, reference.next());

  // restore + mix(seed) always gives the same row, whatever came before.
  generator.restore();
  generator.mix(2024);
  EXPECT_EQ(generator.next(), first);
  generator.next();
  generator.restore();
  generator.mix(2025);
  EXPECT_NE(generator.next(), first);
}

TEST(Random, FractionAndBelowFollowTheNextValue) {
  brel_random a, b;
  for (int i = 0; i < 200; i++) {
    // Generator b supplies the raw value that a uses up inside its helper, so each helper must
    // take exactly one.
    uint32_t raw = b.next();
    double fraction = a.next_fraction();
    // Dropping the lowest bit leaves 31 bits. The largest result is (2^31 - 1) / 2^31, just below
    // 1.
    EXPECT_EQ(fraction, (double)(raw >> 1) / 2147483648.0);
    EXPECT_GE(fraction, 0.0);
    EXPECT_LT(fraction, 1.0);
    raw = b.next();
    int n = 1 + i * 37;
    int value = a.below(n);
    // The low 16 bits are scaled to the range: for n = 38 the largest, 65535, gives 38 * 65535 >>
    // 16 = 37.
    EXPECT_EQ(value, (int)(((int64_t)n * (raw & 0xFFFF)) >> 16));
    EXPECT_GE(value, 0);
    EXPECT_LT(value, n);
  }
}

}  // namespace
