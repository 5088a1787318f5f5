// A channel view without a window: the ANSI interpreter over a text model,
// as a channel display has them. Benchmarks and tests use it.
#pragma once

#include "panels/channel_window_model.h"
#include "text/ansi_interpreter.h"
#include "text/brel_textctrl_model.h"

class channel_text_view : public channel_view {
 public:
  explicit channel_text_view(int width_in_columns = 80) : interpreter_(text_) {
    int widths[256];
    for (int &w : widths) w = 1;
    text_.set_metrics(widths, 1);
    text_.set_client_size(width_in_columns, 40);
  }
  void receive_text(const char *bytes, int length) override { interpreter_.receive_text(bytes, length); }
  brel_ansi_interpreter &interpreter() { return interpreter_; }

 private:
  brel_textctrl_model text_;
  brel_ansi_interpreter interpreter_;
};

class channel_text_view_factory : public channel_view_factory {
 public:
  std::unique_ptr<channel_view> create_channel_view(const std::string &, bool) override {
    return std::make_unique<channel_text_view>();
  }
};
