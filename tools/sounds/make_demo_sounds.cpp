// Synthesizes the demo soundpack: a few short effects, mono and stereo, 44100 Hz.
// Usage: make_demo_sounds DIRECTORY
//        make_demo_sounds --tone RATE CHANNELS FRAMES FILE   (a test tone of any shape)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ogg_writer.h"

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

int16_t clamp16(double v) {
  if (v > 32767) return 32767;
  if (v < -32767) return -32767;
  return (int16_t)std::lround(v);
}

// A small deterministic noise source, so every build makes the same files.
struct noise {
  uint32_t state = 22222;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (double)(state >> 8) / 8388608.0 - 1.0;
  }
};

// A wooden door: a creaking rasp whose pitch wanders, then the thud as it shuts.
std::vector<int16_t> door() {
  std::vector<int16_t> out;
  noise n;
  double phase = 0;
  int creak = rate * 55 / 100, total = rate * 80 / 100;
  for (int i = 0; i < total; i++) {
    double t = (double)i / rate, v = 0;
    if (i < creak) {
      double f = 180 + 60 * std::sin(2 * pi * 3.1 * t) + 40 * t;
      phase += f / rate;
      double saw = 2 * (phase - std::floor(phase)) - 1;
      double env = std::sin(pi * i / creak);
      v += 7000 * env * saw * (0.7 + 0.3 * n.next());
    }
    if (i >= creak - rate / 50) {
      double u = (double)(i - (creak - rate / 50)) / rate;
      v += 22000 * std::exp(-u * 18) * std::sin(2 * pi * 70 * u) + 3000 * std::exp(-u * 40) * n.next();
    }
    out.push_back(clamp16(v));
  }
  return out;
}

// A blow: a short burst of filtered noise over a low thump.
std::vector<int16_t> hit() {
  std::vector<int16_t> out;
  noise n;
  double low = 0;
  int total = rate / 4;
  for (int i = 0; i < total; i++) {
    double t = (double)i / rate;
    low += 0.25 * (n.next() - low);
    double v = 20000 * std::exp(-t * 30) * low * 2.5 + 16000 * std::exp(-t * 22) * std::sin(2 * pi * (95 - 120 * t) * t);
    out.push_back(clamp16(v));
  }
  return out;
}

// A bell chime in stereo: two strikes of a few inharmonic partials, one per side first.
std::vector<int16_t> chime() {
  const double partials[] = {1.0, 2.76, 5.40, 8.93};
  const double strength[] = {1.0, 0.5, 0.25, 0.12};
  int total = rate * 3 / 2;
  std::vector<int16_t> out;
  for (int i = 0; i < total; i++) {
    double t = (double)i / rate;
    double sides[2] = {0, 0};
    for (int strike = 0; strike < 2; strike++) {
      double start = strike * 0.18, u = t - start;
      if (u < 0) continue;
      double base = strike ? 784.0 : 1046.5;
      double v = 0;
      for (int p = 0; p < 4; p++) v += strength[p] * std::exp(-u * (2.5 + p * 2.0)) * std::sin(2 * pi * base * partials[p] * u);
      double attack = u < 0.004 ? u / 0.004 : 1.0;
      sides[strike] += 0.75 * v * attack;
      sides[1 - strike] += 0.35 * v * attack;
    }
    out.push_back(clamp16(9000 * sides[0]));
    out.push_back(clamp16(9000 * sides[1]));
  }
  return out;
}

bool write(const std::string &directory, const char *name, const std::vector<int16_t> &samples, int channels) {
  std::string path = directory + "/" + name + ".ogg";
  if (write_ogg_vorbis(path.c_str(), samples.data(), (long)samples.size() / channels, channels, rate)) return true;
  fprintf(stderr, "make_demo_sounds: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int write_tone(int rate_hz, int channels, long frames, const char *path) {
  if (rate_hz <= 0 || channels <= 0 || channels > 8 || frames < 0) return 2;
  std::vector<int16_t> samples(frames * channels);
  for (long i = 0; i < frames; i++)
    for (int c = 0; c < channels; c++) samples[i * channels + c] = clamp16(8000 * std::sin(2 * pi * 440 * (c + 1) * i / rate_hz));
  return write_ogg_vorbis(path, samples.data(), frames, channels, rate_hz) ? 0 : 1;
}

int main(int argc, char **argv) {
  if (argc == 6 && std::string(argv[1]) == "--tone") return write_tone(atoi(argv[2]), atoi(argv[3]), atol(argv[4]), argv[5]);
  if (argc != 2) {
    fprintf(stderr, "usage: make_demo_sounds DIRECTORY\n");
    return 2;
  }
  bool ok = write(argv[1], "door", door(), 1) && write(argv[1], "hit", hit(), 1) && write(argv[1], "chime", chime(), 2);
  return ok ? 0 : 1;
}
