/*
 * Hashes text and byte strings with shared mixing steps in wrapping 32-bit arithmetic. Text has
 * its length mixed in last, once the walk has found it, while byte strings add it to the start
 * value, so the two functions are not interchangeable.
 */
#include "support/brel_hash.h"

namespace {

constexpr uint32_t hash_start = 1564184925u;

uint32_t mix_byte(uint32_t h, uint32_t b) {
  h = (h + b) * 1025u;
  return h ^ (h >> 6);
}

uint32_t finish(uint32_t h) {
  h *= 9u;
  h ^= h >> 11;
  return h * 32769u;
}

}  // namespace

uint32_t string_hash(const char *text) {
  uint32_t h = hash_start, n = 0;
  for (const unsigned char *p = (const unsigned char *)(text ? text : ""); *p; p++, n++) h = mix_byte(h, *p);
  // The length goes in byte by byte, low byte first.
  h = mix_byte(h, n & 255);
  h = mix_byte(h, (n >> 8) & 255);
  h = mix_byte(h, (n >> 16) & 255);
  h = mix_byte(h, n >> 24);
  return finish(h);
}

uint32_t bytes_hash(const void *bytes, int length) {
  // A null pointer or negative length hashes like zero bytes, and p is then never read.
  if (!bytes || length < 0) length = 0;
  uint32_t h = hash_start + (uint32_t)length;
  const unsigned char *p = (const unsigned char *)bytes;
  for (int i = 0; i < length; i++) h = mix_byte(h, p[i]);
  return finish(h);
}
