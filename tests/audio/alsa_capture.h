// Points the default ALSA output of this test process at a raw file behind the
// null device, so the real output stream runs without sound hardware and what
// it played can be read back. That sink has no clock: keep the stream short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skiff_test {

// Makes a file sink the default (and only) ALSA output of this process through
// ALSA_CONFIG_PATH; returns the path of the capture file.
std::string capture_default_alsa_output();
// The configuration text that does so.
std::string alsa_capture_config(const std::string &capture);
// The interleaved 16-bit samples written to the capture file so far.
std::vector<int16_t> read_captured_samples(const std::string &path);

}  // namespace skiff_test
