/*
 * Computes interleaved sine samples and has them encoded as an Ogg Vorbis file.
 */
#include "audio/ogg_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ogg_writer.h"

namespace skiff_test {

// Channel c carries 440 x (c + 1) Hz, so channels differ: 440, 880, 1320. A failed write is a
// fatal assertion, but it ends only this function and the calling test goes on.
void write_tone(const std::string &path, int rate, int channels, long frames, int amplitude) {
  std::vector<int16_t> samples(frames * channels);
  for (long i = 0; i < frames; i++)
    for (int c = 0; c < channels; c++)
      samples[i * channels + c] = (int16_t)(amplitude * std::sin(2 * 3.14159265 * 440.0 * (c + 1) * i / rate));
  ASSERT_EQ(write_ogg_vorbis(path.c_str(), samples.data(), frames, channels, rate), 1) << path;
}

}  // namespace skiff_test
