// The mixer's cost per 1024-frame buffer beside the buffer's playing time
// (23.2 ms), and the decode time of a 10-second stereo file beside its length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio/brel_audio_mixer.h"
#include "audio/brel_audio_voices.h"
#include "audio/brel_ogg_decode.h"
#include "ogg_writer.h"
#include "support/debug_log.h"

namespace {

constexpr int frames_per_buffer = 1024;
constexpr double buffer_seconds = 1024.0 / 44100.0;

// Ten seconds of stereo noise-like data; voices over it never end during a run.
const std::vector<unsigned char> &long_sound() {
  static const std::vector<unsigned char> data = [] {
    std::vector<unsigned char> bytes(1764000);
    uint32_t x = 1;
    for (unsigned char &b : bytes) b = (unsigned char)((x = x * 1664525u + 1013904223u) >> 24);
    return bytes;
  }();
  return data;
}

// Playouts of sound data, the voices a flood of records makes; the limiter
// sees loud sums, so every range of it is used.
void BM_MixBuffer(benchmark::State &state) {
  const int voices = (int)state.range(0);
  brel_audio_mixer mixer;
  mixer.enabled = 1;
  const std::vector<unsigned char> &data = long_sound();
  for (int i = 0; i < voices; i++)
    mixer.add_voice(new brel_audio_playout_stereo_memory(data.data() + 4 * i, (int)data.size() - 4 * i, nullptr));
  int16_t out[2 * frames_per_buffer];
  long buffers = 0;
  for (auto _ : state) {
    mixer.mix(out, frames_per_buffer);
    benchmark::DoNotOptimize(out);
    // Restart the voices before they reach the end of their data.
    if (++buffers % 400 == 0) {
      state.PauseTiming();
      mixer.enabled = 0;
      mixer.reap_voices();
      mixer.enabled = 1;
      for (int i = 0; i < voices; i++)
        mixer.add_voice(new brel_audio_playout_stereo_memory(data.data() + 4 * i, (int)data.size() - 4 * i, nullptr));
      state.ResumeTiming();
    }
  }
  state.counters["voices"] = voices;
  // Share of the buffer's playing time spent mixing it, in percent.
  state.counters["pct_of_buffer"] = benchmark::Counter(
      buffer_seconds / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(128)->Arg(brel_audio_mixer::max_active_voices);

// Adding a tick and a bump, as a button press or a failed move does.
void BM_MixSynthesized(benchmark::State &state) {
  brel_audio_mixer mixer;
  mixer.enabled = 1;
  int16_t out[2 * frames_per_buffer];
  for (auto _ : state) {
    mixer.add_voice(new brel_audio_noise_tick());
    mixer.add_voice(new brel_audio_wall_bump());
    mixer.mix(out, frames_per_buffer);
    benchmark::DoNotOptimize(out);
  }
  state.counters["pct_of_buffer"] = benchmark::Counter(
      buffer_seconds / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixSynthesized);

void BM_DecodeTenSecondsStereo(benchmark::State &state) {
  set_debug_level(0);
  const char *tmp = getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/skiff_bench_" + std::to_string(getpid()) + ".ogg";
  std::vector<int16_t> samples(2 * 441000);
  for (size_t i = 0; i < samples.size(); i += 2) {
    double t = (double)(i / 2) / 44100.0;
    samples[i] = (int16_t)(9000 * std::sin(2 * 3.14159265 * 440 * t) * std::exp(-(t - std::floor(t)) * 3));
    samples[i + 1] = (int16_t)(9000 * std::sin(2 * 3.14159265 * 660 * t) * std::exp(-(t - std::floor(t)) * 3));
  }
  if (!write_ogg_vorbis(path.c_str(), samples.data(), 441000, 2, 44100)) {
    state.SkipWithError("cannot write the test file");
    return;
  }
  for (auto _ : state) {
    brel_ogg_decoded out;
    if (brel_ogg_decode_from_file_to_memory(path.c_str(), 1764000, &out) != OGG_DECODE_OK) {
      state.SkipWithError("decode failed");
      break;
    }
    free(out.data);
  }
  unlink(path.c_str());
  // Share of the file's 10 s playing time spent decoding it, in percent.
  state.counters["pct_of_playing"] =
      benchmark::Counter(10.0 / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeTenSecondsStereo)->Unit(benchmark::kMillisecond);

}  // namespace
