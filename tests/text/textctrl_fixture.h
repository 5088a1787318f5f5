// A display-free text control with simple measures: every printable character
// is 10 pixels wide, lines are 10 pixels high.
#pragma once

#include <string>

#include "text/brel_textctrl_model.h"

namespace text_test {

constexpr int cell = 10;

inline void set_fixed_metrics(brel_textctrl_model &model) {
  int widths[256];
  for (int c = 0; c < 256; ++c) widths[c] = (c >= 32 && c < 127) ? cell : 0;
  model.set_metrics(widths, cell);
}

inline std::string line_text(const brel_textctrl_model &model, int line) {
  std::string out;
  model.layout().for_each_segment(line, [&](std::string_view text, rgb_color) { out.append(text); });
  return out;
}

// Every display line, hard line ends written as '|', wrapped ones as '/'.
inline std::string all_lines(const brel_textctrl_model &model) {
  std::string out;
  for (int i = 0; i <= model.last_line(); ++i) {
    out += line_text(model, i);
    if (i < model.last_line()) out += model.layout().hard_newline(i) ? '|' : '/';
  }
  return out;
}

}  // namespace text_test
