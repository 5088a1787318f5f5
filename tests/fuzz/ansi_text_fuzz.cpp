// Arbitrary bytes, cut into arbitrary pieces, into a display-free ANSI display;
// then the lines are checked at a few widths: they must hold exactly the
// stored text, and no wrapped line may reach the width unless one character
// alone does. Input: byte 0 picks the piece sizes, the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <string>

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "text/ansi_interpreter.h"

#include "fuzz/fuzz_require.h"

namespace {

std::string stored_text(const brel_textctrl_model &model) {
  std::string out;
  for (size_t i = 0; i < model.store().chunk_count(); ++i) out.append(model.store().text(i));
  return out;
}

std::string lines_text(const brel_textctrl_model &model) {
  std::string out;
  for (int line = 0; line <= model.last_line(); ++line) {
    model.layout().for_each_segment(line, [&](std::string_view t, rgb_color) { out.append(t); });
    if (model.layout().hard_newline(line)) out += '\n';
  }
  return out;
}

void check_lines(const brel_textctrl_model &model) {
  require(lines_text(model) == stored_text(model));
  const int width = model.client_width();
  for (int line = 0; line < model.last_line(); ++line) {
    if (model.layout().hard_newline(line)) continue;
    // A wrapped line stays below the width.
    require(model.layout().line_width(line) < width);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  static brel_font font(9, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal);
  const unsigned pattern = data[0];
  const char *stream = (const char *)data + 1;
  const size_t length = size - 1;

  brel_textctrl_model model;
  model.set_text_font(&font);
  model.set_client_size(1 + (int)(pattern % 7) * 23, 60);
  brel_ansi_interpreter ansi(model);
  size_t at = 0;
  for (unsigned step = 0; at < length; ++step) {
    size_t piece = 1 + ((pattern >> (step % 5)) + step * 7) % 23;
    if (piece > length - at) piece = length - at;
    if (step % 11 == 5) ansi.suspend_updates();
    ansi.receive_text(stream + at, (int)piece);
    if (step % 11 == 7 && ansi.updates_suspended()) ansi.resume_updates();
    at += piece;
  }
  if (ansi.updates_suspended()) ansi.resume_updates();
  check_lines(model);

  brel_bitmap bitmap(model.client_width(), model.client_height());
  for (int width : {1, 5, 40, 333}) {
    model.set_client_size(width, 60);
    check_lines(model);
    model.set_top_anchored(width == 40);
    model.set_scroll_position(model.last_line() / 2);
    model.repaint_internal(bitmap);
  }
  // A rebuild shows the same text, except that newlines at the very start are
  // all dropped (they arrive as one text then).
  auto without_leading_newlines = [](std::string text) { return text.erase(0, text.find_first_not_of('\n')); };
  const std::string before = without_leading_newlines(lines_text(model));
  ansi.rerender();
  require(without_leading_newlines(lines_text(model)) == before);
  return 0;
}
