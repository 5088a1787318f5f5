// The stream parser on a realistic game stream, beside the cheapest loop that
// looks at every byte once (a text/ESC/CSI switch).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "game_stream.h"
#include "net/brel_stream_parser.h"

namespace {

using namespace game_stream_bench;

// Adds up display bytes and records and leaves the other callbacks empty, so the time measured is
// almost all the parser's own.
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

// One sink and one parser serve all iterations, so parser state carries over from pass to pass and
// the counts keep growing. Dividing the record total by the iterations gives records per pass: 3
// passes that count 300 give 100.
void BM_StreamParser(benchmark::State &state) {
  const std::string &stream = game_stream();
  counting_sink sink;
  brel_stream_parser parser(sink);
  for (auto _ : state) {
    feed_in_chunks(stream, [&](const unsigned char *bytes, int n) { parser.process_socket_data(bytes, n); });
    // Makes the running count observable, so the compiler cannot drop the work that produces it.
    benchmark::DoNotOptimize(sink.text_bytes);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)stream.size());
  state.counters["records"] = (double)sink.records / (double)state.iterations();
}
BENCHMARK(BM_StreamParser);

BENCHMARK(BM_ByteSwitchCeiling);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  rate_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double parser_rate = reporter.rate("BM_StreamParser"), ceiling_rate = reporter.rate("BM_ByteSwitchCeiling");
  // Both rates must be positive, which also keeps a zero out of the division.
  if (parser_rate > 0 && ceiling_rate > 0)
    printf("(a) parser / byte-switch loop: %.2f (%.0f MiB/s vs %.0f MiB/s)\n",
           parser_rate / ceiling_rate, parser_rate / 1048576.0,
           ceiling_rate / 1048576.0);
  benchmark::Shutdown();
  return 0;
}
