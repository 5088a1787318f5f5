// The game stream the incoming-path benchmarks feed, and the cheapest loop that
// looks at every byte of it once, which bounds what a byte-at-a-time machine
// can reach on this computer.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>

namespace game_stream_bench {

// Data arrives in pieces of this size, as from a busy socket.
constexpr size_t chunk_size = 4096;

// 80-column lines with a colour change every few words and a tagged record
// every 20 lines, about 1 MB in all.
inline std::string make_game_stream() {
  static const char *words[] = {"the", "goblin", "swings", "at", "you", "with", "a", "rusty", "blade", "and",
                                "misses", "north", "gate", "of", "Vellmoor", "stands", "open", "wind"};
  static const char *colours[] = {"\x1b[0m", "\x1b[1;33m", "\x1b[32m", "\x1b[1;31m", "\x1b[36m"};
  std::string out;
  unsigned seed = 12345;
  int line = 0;
  while (out.size() < (1u << 20)) {
    std::string text;
    int visible = 0, word = 0;
    while (visible < 72) {
      seed = seed * 1103515245u + 12345u;
      if (word++ % 4 == 0) text += colours[(seed >> 8) % 5];
      const char *w = words[(seed >> 16) % 18];
      text += w;
      text += ' ';
      visible += (int)strlen(w) + 1;
    }
    out += text + "\x1b[0m\r\n";
    if (++line % 20 == 0) out += ";shp;412 500 80 100 210 210;ehp;";
  }
  return out;
}

inline const std::string &game_stream() {
  static const std::string stream = make_game_stream();
  return stream;
}

// Calls feed(bytes, n) for each piece of the stream in order.
template <typename Feed>
void feed_in_chunks(const std::string &stream, Feed &&feed) {
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(stream.data());
  for (size_t at = 0; at < stream.size(); at += chunk_size) {
    size_t n = stream.size() - at < chunk_size ? stream.size() - at : chunk_size;
    feed(bytes + at, (int)n);
  }
}

// One switch per byte over text, after-ESC and in-CSI states; counts escape
// sequences and text bytes so the loop cannot be optimised away.
struct byte_switch_counts {
  long sequences = 0, text = 0;
};
inline void byte_switch_loop(const unsigned char *bytes, int n, int &mode, byte_switch_counts &counts) {
  for (int i = 0; i < n; i++) {
    unsigned char c = bytes[i];
    switch (mode) {
      case 0:
        if (c == 0x1b)
          mode = 1;
        else
          counts.text++;
        break;
      case 1:
        mode = c == '[' ? 2 : 0;
        break;
      default:
        if (c >= 0x40 && c <= 0x7e) {
          mode = 0;
          counts.sequences++;
        }
        break;
    }
  }
}

// The ceiling: the switch loop over the whole stream, fed like the real path.
inline void BM_ByteSwitchCeiling(benchmark::State &state) {
  const std::string &stream = game_stream();
  for (auto _ : state) {
    int mode = 0;
    byte_switch_counts counts;
    feed_in_chunks(stream, [&](const unsigned char *bytes, int n) { byte_switch_loop(bytes, n, mode, counts); });
    benchmark::DoNotOptimize(counts);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)stream.size());
}

// The console report, keeping each benchmark's bytes per second for a
// summary line that compares figures of the same run.
class rate_reporter : public benchmark::ConsoleReporter {
 public:
  rate_reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) rates_[run.benchmark_name()] = it->second;
    }
  }
  // Bytes per second of the named benchmark, 0 when it did not run.
  double rate(const std::string &name) const {
    auto it = rates_.find(name);
    return it == rates_.end() ? 0 : (double)it->second;
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace game_stream_bench
