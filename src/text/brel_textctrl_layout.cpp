#include "text/brel_textctrl_layout.h"

#include <algorithm>

brel_textctrl_layout::brel_textctrl_layout(const brel_textctrl_store &store, const int *widths)
    : store_(store), widths_(widths) {
  start_line(brel_text_position{});
}

void brel_textctrl_layout::start_line(brel_text_position start) {
  display_line line;
  line.chunk = start.chunk;
  line.offset = (uint16_t)start.offset;
  line.hard_newline = 0;
  line.unused = 0;
  lines_.push_back(line);
  last_line_width_ = 0;
}

brel_text_position brel_textctrl_layout::line_end(int line) const {
  if (line >= last_line()) return laid_out_end_;
  brel_text_position next = line_start(line + 1);
  // A newline ended this line: it sits just before the next line's start.
  if (hard_newline(line)) next.offset -= 1;
  return next;
}

int brel_textctrl_layout::line_width(int line) const {
  int width = 0;
  for_each_segment(line, [&](std::string_view text, rgb_color) {
    for (unsigned char ch : text) width += widths_[ch];
  });
  return width;
}

void brel_textctrl_layout::locate(brel_text_position at, int *line, int *offset) const {
  auto before_or_at = [&](int i) {
    const display_line &l = lines_[(size_t)i];
    return l.chunk != at.chunk ? l.chunk < at.chunk : l.offset <= at.offset;
  };
  int low = 0, high = last_line();  // the answer lies in [low, high]
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (before_or_at(mid))
      low = mid;
    else
      high = mid - 1;
  }
  const brel_text_position start = line_start(low);
  long long characters = 0;
  for (uint32_t c = start.chunk; c < at.chunk && c < store_.chunk_count(); ++c) characters += store_.length(c);
  characters += (long long)at.offset - start.offset;
  *line = low;
  *offset = (int)std::max(characters, 0LL);
}

void brel_textctrl_layout::layout_chunk(uint32_t chunk) {
  std::string_view text = store_.text(chunk);
  const unsigned char *p = (const unsigned char *)text.data();
  const uint32_t length = (uint32_t)text.size();
  // One pass measures the pieces and finds the newlines between them.
  uint32_t piece_start = 0;
  int width = 0;
  for (uint32_t i = 0; i < length; ++i) {
    const unsigned char ch = p[i];
    if (ch != '\n') {
      width += widths_[ch];
      continue;
    }
    add_line_piece(chunk, piece_start, i - piece_start, width);
    lines_.back().hard_newline = 1;
    piece_start = i + 1;
    width = 0;
    laid_out_end_ = brel_text_position{chunk, piece_start};
    start_line(laid_out_end_);
    if (!scroll_locked_ && !top_anchored_) scroll_position_ = last_line();
  }
  if (piece_start < length) add_line_piece(chunk, piece_start, length - piece_start, width);
}

void brel_textctrl_layout::add_line_piece(uint32_t chunk, uint32_t offset, uint32_t length, int width) {
  last_line_width_ += width;
  laid_out_end_ = brel_text_position{chunk, offset + length};
  if (wrap_enabled_ && last_line_width_ >= wrap_width_) calc_break_position();
}

bool brel_textctrl_layout::find_break(brel_text_position &at, int &upper_width) const {
  // The line is usually only just over the width, so this walks back from its
  // end: through the characters that reach the width to the first of them,
  // then on to the nearest space before that one.
  const brel_text_position start = line_start(last_line());
  const int limit = wrap_width_;
  uint32_t c = laid_out_end_.chunk, i = laid_out_end_.offset;
  const unsigned char *text = c < store_.chunk_count() ? (const unsigned char *)store_.text(c).data() : nullptr;
  // Steps (c, i) to the character before it; false at the start of the line.
  auto step_back = [&]() {
    for (;;) {
      if (i > (c == start.chunk ? start.offset : 0)) {
        --i;
        return true;
      }
      if (c <= start.chunk) return false;
      --c;
      text = (const unsigned char *)store_.text(c).data();
      i = (uint32_t)store_.length(c);
    }
  };
  if (!step_back()) return false;  // an empty line
  // through: the width of the line up to and including the character at (c, i).
  int through = last_line_width_;
  if (through < limit) {
    at = brel_text_position{c, i + 1};
    upper_width = through;
    return true;
  }
  for (;;) {
    const int before = through - widths_[text[i]];
    const uint32_t reach_chunk = c, reach_offset = i;
    if (!step_back()) return false;  // the first character alone reaches the width
    if (before >= limit) {
      through = before;
      continue;
    }
    // (reach_chunk, reach_offset) is the first character that reaches the width.
    through = before;
    for (;;) {
      if (text[i] == ' ' || text[i] == '\t') {
        at = brel_text_position{c, i + 1};
        upper_width = through;
        return true;
      }
      through -= widths_[text[i]];
      if (!step_back()) break;
    }
    at = brel_text_position{reach_chunk, reach_offset};
    upper_width = before;
    return true;
  }
}

void brel_textctrl_layout::calc_break_position() {
  for (;;) {
    brel_text_position at;
    int upper_width = 0;
    if (!find_break(at, upper_width)) return;
    const int rest_width = last_line_width_ - upper_width;
    start_line(at);
    last_line_width_ = rest_width;
    if (!scroll_locked_ && !top_anchored_) scroll_position_ = last_line();
    if (last_line_width_ < wrap_width_) return;
  }
}

void brel_textctrl_layout::relayout_all() {
  lines_.reset();
  laid_out_end_ = brel_text_position{};
  start_line(laid_out_end_);
  scroll_position_ = 0;
  const size_t count = store_.chunk_count();
  for (size_t c = 0; c < count; ++c) layout_chunk((uint32_t)c);
}

void brel_textctrl_layout::clear() {
  lines_.release();
  laid_out_end_ = brel_text_position{};
  start_line(laid_out_end_);
  scroll_position_ = 0;
}
