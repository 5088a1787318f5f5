// Saving a large scrollback: 100 000 lines of 80 characters in four colour
// runs each (about 8 MB of text), as HTML and as plain text, to /dev/null so
// the figure is the writer's own. Goal: the HTML log of such a scrollback in
// under a second (at least 8 MB/s of text).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "text/ansi_interpreter.h"
#include "text/brel_log_export.h"
#include "text/brel_textctrl_model.h"

namespace {
constexpr int line_count = 100000;

struct big_scrollback {
  big_scrollback() : ansi(model) {
    model.set_client_size(800, 600);
    static const char *const colours[] = {"\x1b[31m", "\x1b[1m\x1b[32m", "\x1b[2m\x1b[33m", "\x1b[0m"};
    std::string line;
    for (int i = 0; i < line_count; ++i) {
      line.clear();
      for (int run = 0; run < 4; ++run) {
        line += colours[run];
        for (int c = 0; c < 20; ++c) line += (char)(c == 7 ? '<' : c == 13 ? '&' : 'a' + (i + c + run) % 26);
      }
      line += '\n';
      ansi.receive_text(line.data(), (int)line.size());
    }
    text_bytes = (size_t)line_count * 81;
  }
  brel_textctrl_model model;
  brel_ansi_interpreter ansi;
  size_t text_bytes = 0;
};

big_scrollback &scrollback() {
  static big_scrollback s;
  return s;
}

void BM_HtmlLog(benchmark::State &state) {
  big_scrollback &s = scrollback();
  std::FILE *sink = std::fopen("/dev/null", "wb");
  for (auto _ : state) benchmark::DoNotOptimize(write_html_log(sink, s.ansi.render_list(), 0));
  std::fclose(sink);
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.text_bytes);
}
BENCHMARK(BM_HtmlLog)->Unit(benchmark::kMillisecond);

void BM_PlainLog(benchmark::State &state) {
  big_scrollback &s = scrollback();
  std::FILE *sink = std::fopen("/dev/null", "wb");
  for (auto _ : state) benchmark::DoNotOptimize(write_plain_log(sink, s.ansi.render_list()));
  std::fclose(sink);
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.text_bytes);
}
BENCHMARK(BM_PlainLog)->Unit(benchmark::kMillisecond);
}  // namespace
