// Appending one chat line to the channel window with 32 channels open (the
// line goes to its channel's display and to "(all)"), beside appending the
// same line to the main scrollback. Displays without windows: the ANSI
// interpreter over a text control model 80 columns wide, as in the client.
// Twice over: the displays alone, and the whole incoming path from the bytes
// through the stream parser (the channel line framed by chdiv and chudiv).
// The window is on screen with "(all)" selected, as after the first chdiv;
// a hidden channel keeps its text until its tab is chosen, so the catching
// up is measured as well (BM_ChannelTabCatchUp).
// Goal: a channel line costs at most 1.5 times a main scrollback line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "draw/brel_font.h"
#include "game_stream.h"
#include "net/brel_stream_parser.h"
#include "panels/channel_window_model.h"
#include "text/ansi_interpreter.h"
#include "text/brel_textctrl_model.h"

namespace {

constexpr double goal = 1.5;
constexpr int open_channels = 32;
// Displays are emptied (untimed) after this many lines, so memory stays flat.
constexpr int lines_per_round = 20000;
const std::string chat_line =
    "\x1b[1m\x1b[34m[gossip] Old Tam: \x1b[0mAnyone seen the rat in the cellar? It bit me twice.\n";

brel_font &bench_font() {
  static brel_font font(9, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal);
  return font;
}

struct text_display : channel_view {
  brel_textctrl_model model;
  brel_ansi_interpreter interpreter{model};
  text_display() {
    model.set_text_font(&bench_font());
    model.set_client_size(80 * model.char_width('M'), 600);
    model.set_wrap(true);
  }
  void receive_text(const char *bytes, int length) override { interpreter.receive_text(bytes, length); }
  void clear() { interpreter.clear_display(); }
};

struct display_factory : channel_view_factory {
  std::vector<text_display *> made;
  std::unique_ptr<channel_view> create_channel_view(const std::string &, bool) override {
    auto view = std::make_unique<text_display>();
    made.push_back(view.get());
    return view;
  }
  void clear_all() {
    for (text_display *d : made) d->clear();
  }
};

std::vector<std::string> channel_names() {
  std::vector<std::string> names;
  for (int i = 0; i < open_channels; i++) names.push_back("channel" + std::to_string(i));
  return names;
}

struct channel_window {
  display_factory displays;
  channel_window_model model{displays};
  std::vector<std::string> names = channel_names();
  channel_window() {
    model.set_shown(true);
    for (const std::string &name : names) model.divert_channel(name);
    model.clear_divert_channel();
  }
  void clear_all() {
    displays.clear_all();
    for (const auto &c : model.channels()) c->pending.clear();
  }
};

template <class Clear>
void pause_to_clear(benchmark::State &state, long line, Clear &&clear) {
  if (line % lines_per_round != 0) return;
  state.PauseTiming();
  clear();
  state.ResumeTiming();
}

void BM_MainScrollbackLine(benchmark::State &state) {
  text_display main;
  long line = 0;
  for (auto _ : state) {
    main.receive_text(chat_line.data(), (int)chat_line.size());
    pause_to_clear(state, ++line, [&] { main.clear(); });
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)chat_line.size());
}
BENCHMARK(BM_MainScrollbackLine);

void BM_ChannelLine(benchmark::State &state) {
  channel_window window;
  long line = 0;
  for (auto _ : state) {
    window.model.divert_channel(window.names[line % open_channels]);
    window.model.display_socket_data(chat_line.data(), (int)chat_line.size());
    window.model.clear_divert_channel();
    pause_to_clear(state, ++line, [&] { window.clear_all(); });
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)chat_line.size());
}
BENCHMARK(BM_ChannelLine);

// The incoming path: the parser hands text and records to a sink that routes
// them as the main window's link does (channel_window_dupe off).
class routing_sink : public brel_stream_sink {
 public:
  explicit routing_sink(channel_window *channels) : channels_(channels) {}
  void begin_chunk() override {}
  void end_chunk() override {}
  void route_display_text(const char *text, int length) override {
    if (!channels_) {
      main_.receive_text(text, length);
      return;
    }
    const channel_text_route route = route_channel_text(diversion_, channels_->model, true, false);
    if (route.to_channels) channels_->model.display_socket_data(text, length);
    if (route.to_main) main_.receive_text(text, length);
  }
  void process_tagged_data(const char *tag, const char *payload, int) override {
    if (!channels_) return;
    if (strcmp(tag, "chdiv") == 0) {
      channels_->model.divert_channel(payload);
      diversion_ = true;
    } else if (strcmp(tag, "chudiv") == 0) {
      channels_->model.clear_divert_channel();
      diversion_ = false;
    }
  }
  void set_masked() override {}
  void set_unmasked() override {}
  void system_beep() override {}
  void clear() {
    main_.clear();
    if (channels_) channels_->clear_all();
  }

 private:
  channel_window *channels_;
  text_display main_;
  bool diversion_ = false;
};

void run_path(benchmark::State &state, channel_window *channels, const std::vector<std::string> &chunks) {
  routing_sink sink(channels);
  brel_stream_parser parser(sink);
  long line = 0;
  for (auto _ : state) {
    const std::string &chunk = chunks[line % chunks.size()];
    parser.process_socket_data((const unsigned char *)chunk.data(), (int)chunk.size());
    pause_to_clear(state, ++line, [&] { sink.clear(); });
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)chat_line.size());
}

void BM_MainScrollbackLinePath(benchmark::State &state) { run_path(state, nullptr, {chat_line}); }
BENCHMARK(BM_MainScrollbackLinePath);

void BM_ChannelLinePath(benchmark::State &state) {
  channel_window channels;
  std::vector<std::string> chunks;
  for (const std::string &name : channels.names) chunks.push_back(";schdiv;" + name + ";echdiv;" + chat_line + ";tchudiv;");
  run_path(state, &channels, chunks);
}
BENCHMARK(BM_ChannelLinePath);

// Choosing a tab that missed 1000 lines while hidden: they are interpreted
// then, once. Per line, beside BM_MainScrollbackLine.
void BM_ChannelTabCatchUp(benchmark::State &state) {
  constexpr int missed = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<channel_window>();
    window->model.divert_channel(window->names[0]);
    for (int i = 0; i < missed; i++) window->model.display_socket_data(chat_line.data(), (int)chat_line.size());
    state.ResumeTiming();
    window->model.select_channel(window->names[0]);
    benchmark::DoNotOptimize(window->model.catch_up());
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * missed * (int64_t)chat_line.size());
}
BENCHMARK(BM_ChannelTabCatchUp);

void print_ratio(const game_stream_bench::rate_reporter &reporter, const char *what, const char *main_name,
                 const char *channel_name) {
  const double main_rate = reporter.rate(main_name), channel_rate = reporter.rate(channel_name);
  if (main_rate <= 0 || channel_rate <= 0) return;
  const double ratio = main_rate / channel_rate;
  printf("%s: a channel line costs %.2f times a main scrollback line (goal <= %.1f) %s\n", what, ratio, goal,
         ratio <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  game_stream_bench::rate_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  print_ratio(reporter, "displays", "BM_MainScrollbackLine", "BM_ChannelLine");
  print_ratio(reporter, "incoming path", "BM_MainScrollbackLinePath", "BM_ChannelLinePath");
  benchmark::Shutdown();
  return 0;
}
