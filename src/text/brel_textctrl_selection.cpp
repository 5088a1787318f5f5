/*
 * Maps between pixels, display lines and text for the mouse code. A point becomes a line and a
 * character offset, and a selection made of such positions becomes clipboard text. Both count
 * characters in the string from textctrl_line_text(), so their offsets agree.
 */
#include "text/brel_textctrl_selection.h"

#include <algorithm>

#include "support/debug_log.h"

namespace {

// Division rounding towards minus infinity (rows above the reference line).
long long floor_div(long long a, long long b) {
  // C++ division truncates towards zero: -1 / 16 gives 0, and the correction makes it -1, the row
  // above.
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool line_missing(const brel_textctrl_model &model, int line) {
  if (line >= 0 && line <= model.last_line()) return false;
  if (get_debug_level() > 1) debug_print("Error in copy_selection_to_clipboard(), line %d NULL.\n", line);
  return true;
}

}  // namespace

std::string textctrl_line_text(const brel_textctrl_model &model, int line) {
  std::string text;
  // Colours are dropped and the pieces joined, so an index here equals the one draw_line() counts.
  model.layout().for_each_segment(line, [&](std::string_view piece, rgb_color) { text.append(piece); });
  return text;
}

void translate_xy_to_line_and_offset(const brel_textctrl_model &model, int x, int y, int *line, int *offset) {
  *line = 0;
  *offset = 0;
  const int line_height = model.line_height();
  if (line_height <= 0) {
    if (get_debug_level() > 1)
      debug_print("Error in brel_textctrl::translate_xy_to_line_and_offset(), font height %d.\n", line_height);
    return;
  }
  long long first = model.scroll_position();
  long long y0 = 0;
  if (model.top_anchored()) {
    first = std::max(first, 0LL);
  } else {
    // Bottom-anchored text has the scroll position on the lowest row, so rows are counted from
    // that row's top edge.
    y0 = model.client_height() - line_height;
  }
  const long long row = first + floor_div((long long)y - y0, line_height);
  const int hit_line = (int)std::clamp<long long>(row, 0, model.last_line());
  *line = hit_line;

  const std::string text = textctrl_line_text(model, hit_line);
  const long long target = std::max(x, 0);
  long long total = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    total += model.char_width((unsigned char)text[i]);
    // Picks the first character whose right edge reaches x. With widths of 8, x = 20 passes 8 and
    // 16 and stops at 24, offset 2. Right of the text the offset is the line's length.
    if (total >= target) {
      *offset = (int)i;
      return;
    }
  }
  *offset = (int)text.size();
}

bool textctrl_selection_text(const brel_textctrl_model &model, const brel_text_selection &s, std::string *text) {
  if (line_missing(model, s.start_line)) return false;
  const brel_textctrl_layout &layout = model.layout();
  // Characters of line with index in [from, to].
  auto range = [&](int line, long long from, long long to) {
    const std::string whole = textctrl_line_text(model, line);
    const long long begin = std::max(from, 0LL);
    // to is inclusive, hence the 1 added; a start at the line's length yields an empty string.
    const long long end = std::min(to + 1, (long long)whole.size());
    return begin < end ? whole.substr((size_t)begin, (size_t)(end - begin)) : std::string();
  };
  std::string out;
  if (s.start_line == s.end_line) {
    out = range(s.start_line, s.start_offset, s.end_offset);
  } else {
    // Larger than any int offset, so the rest of the line is taken, yet adding 1 cannot overflow.
    out = range(s.start_line, s.start_offset, (long long)1 << 40);
    // Wrapped lines without a hard newline are joined directly, so the copy does not depend on the
    // control's width.
    if (layout.hard_newline(s.start_line)) out += "\r\n";
    for (int line = s.start_line + 1; line < s.end_line; ++line) {
      if (line_missing(model, line)) return false;
      out += textctrl_line_text(model, line);
      if (layout.hard_newline(line)) out += "\r\n";
    }
    if (line_missing(model, s.end_line)) return false;
    out += range(s.end_line, 0, s.end_offset);
  }
  *text = std::move(out);
  return true;
}
