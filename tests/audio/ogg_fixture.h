// Ogg Vorbis files made on the spot for the decoder and soundpack tests.
#pragma once

#include <string>

namespace skiff_test {

// A sine tone of the given shape; the directory of path must exist.
void write_tone(const std::string &path, int rate, int channels, long frames, int amplitude = 8000);

}  // namespace skiff_test
