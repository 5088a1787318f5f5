#include "text/brel_textctrl_layout.h"

#include <algorithm>
#include <cstring>

brel_textctrl_layout::brel_textctrl_layout(const brel_textctrl_store &store, const int *widths)
    : store_(store), widths_(widths) {
  start_line(live_, brel_text_position{});
}

void brel_textctrl_layout::start_line(line_run &run, brel_text_position start) {
  display_line line;
  line.chunk = start.chunk;
  line.offset = (uint16_t)start.offset;
  line.hard_newline = 0;
  line.unused = 0;
  run.lines.push_back(line);
  run.last_line_width = 0;
}

brel_text_position brel_textctrl_layout::line_end(int line) const {
  if (line >= last_line()) return live_.laid_out_end;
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
    const display_line &l = live_.lines[(size_t)i];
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
  const size_t before = live_.lines.size();
  lay_out(live_, chunk, 0, (uint32_t)store_.length(chunk));
  if (live_.lines.size() != before) follow_newest();
}

void brel_textctrl_layout::lay_out(line_run &run, uint32_t chunk, uint32_t begin, uint32_t end) {
  const unsigned char *p = (const unsigned char *)store_.text(chunk).data();
  // One pass measures the pieces and finds the newlines between them.
  uint32_t piece_start = begin;
  int width = 0;
  for (uint32_t i = begin; i < end; ++i) {
    const unsigned char ch = p[i];
    if (ch != '\n') {
      width += widths_[ch];
      continue;
    }
    add_line_piece(run, chunk, piece_start, i - piece_start, width);
    run.lines.back().hard_newline = 1;
    piece_start = i + 1;
    width = 0;
    run.laid_out_end = brel_text_position{chunk, piece_start};
    start_line(run, run.laid_out_end);
  }
  if (piece_start < end) add_line_piece(run, chunk, piece_start, end - piece_start, width);
}

void brel_textctrl_layout::add_line_piece(line_run &run, uint32_t chunk, uint32_t offset, uint32_t length,
                                          int width) {
  run.last_line_width += width;
  run.laid_out_end = brel_text_position{chunk, offset + length};
  if (wrap_enabled_ && run.last_line_width >= wrap_width_) calc_break_position(run);
}

bool brel_textctrl_layout::find_break(const line_run &run, brel_text_position &at, int &upper_width) const {
  // The line is usually only just over the width, so this walks back from its
  // end: through the characters that reach the width to the first of them,
  // then on to the nearest space before that one.
  const display_line &first = run.lines.back();
  const brel_text_position start{first.chunk, first.offset};
  const int limit = wrap_width_;
  uint32_t c = run.laid_out_end.chunk, i = run.laid_out_end.offset;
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
  int through = run.last_line_width;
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

void brel_textctrl_layout::calc_break_position(line_run &run) {
  for (;;) {
    brel_text_position at;
    int upper_width = 0;
    if (!find_break(run, at, upper_width)) return;
    const int rest_width = run.last_line_width - upper_width;
    start_line(run, at);
    run.last_line_width = rest_width;
    if (run.last_line_width < wrap_width_) return;
  }
}

void brel_textctrl_layout::lay_out_from(line_run &run, brel_text_position start) {
  run.laid_out_end = start;
  start_line(run, start);
  const size_t count = store_.chunk_count();
  for (size_t c = start.chunk; c < count; ++c)
    lay_out(run, (uint32_t)c, c == start.chunk ? start.offset : 0, (uint32_t)store_.length(c));
}

void brel_textctrl_layout::relayout_all() {
  older_pending_ = false;
  older_.lines.release();
  live_.lines.reset();
  lay_out_from(live_, brel_text_position{});
  scroll_position_ = 0;
  follow_newest();
}

bool brel_textctrl_layout::newest_lines_start(int count, brel_text_position *start) const {
  // Walks back over the newlines from the end; the newest line is the one
  // being filled after the last newline.
  int newlines = 0;
  for (size_t c = store_.chunk_count(); c-- > 0;) {
    const std::string_view text = store_.text((uint32_t)c);
    size_t end = text.size();
    while (end > 0) {
      const void *found = memrchr(text.data(), '\n', end);
      if (!found) break;
      const size_t at = (size_t)((const char *)found - text.data());
      if (++newlines == count) {
        *start = brel_text_position{(uint32_t)c, (uint32_t)at + 1};
        return true;
      }
      end = at;
    }
  }
  return false;
}

void brel_textctrl_layout::relayout_newest_first(int newest_lines) {
  brel_text_position start;
  if (newest_lines < 1 || !newest_lines_start(newest_lines, &start)) {
    relayout_all();
    return;
  }
  live_.lines.reset();
  lay_out_from(live_, start);
  scroll_position_ = 0;
  follow_newest();

  older_.lines.reset();
  older_.laid_out_end = brel_text_position{};
  start_line(older_, older_.laid_out_end);
  older_next_chunk_ = 0;
  older_end_ = start;
  older_pending_ = true;
}

bool brel_textctrl_layout::relayout_older(size_t chunk_budget) {
  if (!older_pending_) return false;
  for (size_t done = 0; done < chunk_budget && older_next_chunk_ < older_end_.chunk; ++done, ++older_next_chunk_)
    lay_out(older_, older_next_chunk_, 0, (uint32_t)store_.length(older_next_chunk_));
  if (older_next_chunk_ < older_end_.chunk) return true;
  // The chunk the newest lines begin in: its text up to their first line,
  // which ends with a newline, so the older run's last line is live line 0.
  lay_out(older_, older_end_.chunk, 0, older_end_.offset);
  older_.lines.pop_back();
  const size_t moved = older_.lines.size();
  for (size_t i = 0; i < live_.lines.size(); ++i) older_.lines.push_back(live_.lines[i]);
  std::swap(live_.lines, older_.lines);
  older_.lines.release();
  older_pending_ = false;
  scroll_position_ += (int)moved;
  return false;
}

void brel_textctrl_layout::clear() {
  older_pending_ = false;
  older_.lines.release();
  live_.lines.release();
  live_.laid_out_end = brel_text_position{};
  start_line(live_, live_.laid_out_end);
  scroll_position_ = 0;
}
