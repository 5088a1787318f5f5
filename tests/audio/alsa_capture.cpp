/*
 * Writes an ALSA configuration that sends the default device to a file, and later decodes that
 * file. The configuration must be in place before an output stream is opened, and the path it
 * returns is the one to read from.
 */
#include "audio/alsa_capture.h"

#include <cstdlib>

#include "support/test_env.h"

namespace skiff_test {

std::string capture_default_alsa_output() {
  // HOME must be set, since both files are placed there.
  std::string home = getenv("HOME");
  std::string capture = home + "/captured.raw";
  std::string config = home + "/alsa.conf";
  write_file(config, alsa_capture_config(capture));
  // The whole ALSA configuration: no plugin libraries are loaded and probed.
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  return capture;
}

std::string alsa_capture_config(const std::string &capture) {
  return "pcm.null { type null }\n"
         "pcm.!default {\n"
         "  type file\n"
         "  slave.pcm \"null\"\n"
         "  file \"" + capture + "\"\n"
         "  format \"raw\"\n"
         "}\n";
}

std::vector<int16_t> read_captured_samples(const std::string &path) {
  std::string bytes = read_file(path);
  // An odd last byte is ignored: 5 bytes give 2 samples. Bytes are joined low one first, and as
  // unsigned values, so that ff ff becomes 65535 and then -1.
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); i++)
    samples[i] = (int16_t)(uint16_t)((unsigned char)bytes[2 * i] | ((unsigned char)bytes[2 * i + 1] << 8));
  return samples;
}

}  // namespace skiff_test
