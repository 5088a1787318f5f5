// The stream parser on a realistic game stream, beside the cheapest loop that
// looks at every byte once (a text/ESC/CSI switch), which bounds what a
// byte-at-a-time machine can reach on this computer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "net/brel_stream_parser.h"

namespace {

// 80-column lines with a colour change every few words and a tagged record
// every 20 lines, about 1 MB in all.
std::string make_game_stream() {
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
      visible += (int)std::string(w).size() + 1;
    }
    out += text + "\x1b[0m\r\n";
    if (++line % 20 == 0) out += ";shp;412 500 80 100 210 210;ehp;";
  }
  return out;
}

const std::string &game_stream() {
  static const std::string stream = make_game_stream();
  return stream;
}

class counting_sink : public brel_stream_sink {
 public:
  long text_bytes = 0, records = 0;
  void begin_chunk() override {}
  void end_chunk() override {}
  void route_display_text(const char *, int length) override { text_bytes += length; }
  void process_tagged_data(const char *, const char *, int) override { records++; }
  void set_masked() override {}
  void set_unmasked() override {}
  void system_beep() override {}
};

constexpr size_t chunk_size = 4096;

void BM_StreamParser(benchmark::State &state) {
  const std::string &stream = game_stream();
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(stream.data());
  counting_sink sink;
  brel_stream_parser parser(sink);
  for (auto _ : state) {
    for (size_t at = 0; at < stream.size(); at += chunk_size) {
      size_t n = stream.size() - at < chunk_size ? stream.size() - at : chunk_size;
      parser.process_socket_data(bytes + at, (int)n);
    }
    benchmark::DoNotOptimize(sink.text_bytes);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)stream.size());
  state.counters["records"] = (double)sink.records / (double)state.iterations();
}
BENCHMARK(BM_StreamParser);

// Counts escape sequences with one switch per byte: text, after ESC, in CSI.
void BM_ByteSwitchCeiling(benchmark::State &state) {
  const std::string &stream = game_stream();
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(stream.data());
  for (auto _ : state) {
    int mode = 0;
    long sequences = 0, text = 0;
    for (size_t at = 0; at < stream.size(); at += chunk_size) {
      size_t end = stream.size() - at < chunk_size ? stream.size() : at + chunk_size;
      for (size_t i = at; i < end; i++) {
        unsigned char c = bytes[i];
        switch (mode) {
          case 0:
            if (c == 0x1b)
              mode = 1;
            else
              text++;
            break;
          case 1:
            mode = c == '[' ? 2 : 0;
            break;
          default:
            if (c >= 0x40 && c <= 0x7e) {
              mode = 0;
              sequences++;
            }
            break;
        }
      }
    }
    benchmark::DoNotOptimize(sequences);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)stream.size());
}
BENCHMARK(BM_ByteSwitchCeiling);

// Prints parser throughput as a share of the byte-switch loop's.
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  ratio_reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      auto it = run.counters.find("bytes_per_second");
      if (it == run.counters.end()) continue;
      if (run.benchmark_name() == "BM_StreamParser") parser_rate = it->second;
      if (run.benchmark_name() == "BM_ByteSwitchCeiling") ceiling_rate = it->second;
    }
  }
  double parser_rate = 0, ceiling_rate = 0;
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.parser_rate > 0 && reporter.ceiling_rate > 0)
    printf("parser / byte-switch loop: %.2f (%.0f MiB/s vs %.0f MiB/s)\n", reporter.parser_rate / reporter.ceiling_rate,
           reporter.parser_rate / 1048576.0, reporter.ceiling_rate / 1048576.0);
  benchmark::Shutdown();
  return 0;
}
