// Encodes 16-bit PCM into an Ogg Vorbis file (the demo sounds and test fixtures).
#pragma once

#include <cstdint>

// samples holds frames × channels interleaved values. Returns 1 on success.
int write_ogg_vorbis(const char *path, const int16_t *samples, long frames, int channels, int rate,
                     float quality = 0.4f);
