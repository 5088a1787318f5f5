#include "text/brel_textctrl_layout.h"

#include <cstring>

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

void brel_textctrl_layout::layout_chunk(uint32_t chunk) {
  std::string_view text = store_.text(chunk);
  uint32_t offset = 0;
  const uint32_t length = (uint32_t)text.size();
  while (offset < length) {
    const void *found = memchr(text.data() + offset, '\n', length - offset);
    uint32_t piece_end = found ? (uint32_t)((const char *)found - text.data()) : length;
    add_line_piece(chunk, offset, piece_end - offset);
    if (!found) break;
    lines_.back().hard_newline = 1;
    offset = piece_end + 1;
    laid_out_end_ = brel_text_position{chunk, offset};
    start_line(laid_out_end_);
    if (!scroll_locked_ && !top_anchored_) scroll_position_ = last_line();
  }
}

void brel_textctrl_layout::add_line_piece(uint32_t chunk, uint32_t offset, uint32_t length) {
  const unsigned char *p = (const unsigned char *)store_.text(chunk).data() + offset;
  int width = 0;
  for (uint32_t i = 0; i < length; ++i) width += widths_[p[i]];
  last_line_width_ += width;
  laid_out_end_ = brel_text_position{chunk, offset + length};
  if (wrap_enabled_ && last_line_width_ >= wrap_width_) calc_break_position();
}

bool brel_textctrl_layout::find_break(brel_text_position &at, int &upper_width) const {
  const brel_text_position start = line_start(last_line());
  const int limit = wrap_width_;
  int total = 0;
  bool first = true;
  bool have_space = false, have_full = false;
  brel_text_position space, full;
  int space_width = 0, full_width = 0;
  for (uint32_t c = start.chunk; c <= laid_out_end_.chunk && c < store_.chunk_count(); ++c) {
    const unsigned char *text = (const unsigned char *)store_.text(c).data();
    uint32_t begin = c == start.chunk ? start.offset : 0;
    uint32_t end = c == laid_out_end_.chunk ? laid_out_end_.offset : (uint32_t)store_.length(c);
    for (uint32_t i = begin; i < end; ++i) {
      const unsigned char ch = text[i];
      const int before = total;
      total += widths_[ch];
      if (total >= limit) {
        if (first) return false;
        if (have_space) {
          at = space;
          upper_width = space_width;
        } else {
          at = brel_text_position{c, i};
          upper_width = before;
        }
        return true;
      }
      first = false;
      if (ch == ' ' || ch == '\t') {
        have_space = true;
        space = brel_text_position{c, i + 1};
        space_width = total;
      }
      have_full = true;
      full = brel_text_position{c, i + 1};
      full_width = total;
    }
  }
  if (!have_full) return false;
  at = full;
  upper_width = full_width;
  return true;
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
