// The display lines of a text control. A line is only a place in the stored
// text where it begins (plus whether a newline ended it), so laying out copies
// no text; the line ends where the next one begins (less its newline). Wrapping
// measures with the control's char_width table only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "draw/rgb_color.h"
#include "text/brel_textctrl_store.h"
#include "text/segmented_array.h"

// A place in the stored text: a chunk and a character offset inside it (which
// may equal the chunk's length).
struct brel_text_position {
  uint32_t chunk = 0;
  uint32_t offset = 0;
};

class brel_textctrl_layout {
 public:
  // widths: the control's 256-entry char_width table (kept by the caller).
  brel_textctrl_layout(const brel_textctrl_store &store, const int *widths);

  // Client width in pixels that lines wrap at; the caller relays out on a change.
  void set_wrap_width(int width) { wrap_width_ = width; }
  int wrap_width() const { return wrap_width_; }
  void set_wrap_enabled(bool on) { wrap_enabled_ = on; }
  bool wrap_enabled() const { return wrap_enabled_; }
  void set_scroll_locked(bool on) { scroll_locked_ = on; }
  bool scroll_locked() const { return scroll_locked_; }
  void set_top_anchored(bool on) { top_anchored_ = on; }
  bool top_anchored() const { return top_anchored_; }
  int scroll_position() const { return scroll_position_; }
  void set_scroll_position_raw(int position) { scroll_position_ = position; }

  // Lays out one stored chunk after everything laid out so far.
  void layout_chunk(uint32_t chunk);
  // Forgets every line and lays out all stored chunks again (last_line and the
  // scroll position start from 0).
  void relayout_all();
  // The same in two parts, so a width change costs the same with a million
  // stored lines as with a thousand: the newest newest_lines stored lines at
  // once, and the older text by relayout_older. Until that is done the lines
  // begin with the first of the newest ones (line 0), and older text is not
  // shown. With no more stored lines than that, this is relayout_all.
  void relayout_newest_first(int newest_lines);
  bool older_pending() const { return older_pending_; }
  // Lays out about chunk_budget more chunks of the older text; when it is all
  // done, puts its lines in front (the scroll position moves with them).
  // Returns true while some remain.
  bool relayout_older(size_t chunk_budget);
  // Back to one empty line with nothing stored; gives the line memory back.
  void clear();

  int last_line() const { return (int)live_.lines.size() - 1; }
  bool hard_newline(int line) const { return live_.lines[(size_t)line].hard_newline != 0; }
  brel_text_position line_start(int line) const {
    const display_line &l = live_.lines[(size_t)line];
    return brel_text_position{l.chunk, l.offset};
  }
  brel_text_position line_end(int line) const;

  // Calls f(text, colour) for each coloured piece of the line, in order.
  template <typename F>
  void for_each_segment(int line, F &&f) const {
    if (line < 0 || line > last_line()) return;
    brel_text_position from = line_start(line);
    brel_text_position to = line_end(line);
    for (uint32_t c = from.chunk; c <= to.chunk && c < store_.chunk_count(); ++c) {
      std::string_view text = store_.text(c);
      uint32_t begin = c == from.chunk ? from.offset : 0;
      uint32_t end = c == to.chunk ? to.offset : (uint32_t)text.size();
      if (end > begin) f(text.substr(begin, end - begin), store_.color(c));
    }
  }
  // Pixel width of a line.
  int line_width(int line) const;
  // The display line that holds the stored position and the character offset
  // in it (a binary search: lines begin in stored order).
  void locate(brel_text_position at, int *line, int *offset) const;

  size_t memory_bytes() const { return live_.lines.memory_bytes() + older_.lines.memory_bytes(); }

 private:
  // 8 bytes per display line.
  struct display_line {
    uint32_t chunk;
    uint16_t offset;  // chunks are shorter than 65536 characters
    uint8_t hard_newline;
    uint8_t unused;
  };
  static_assert(brel_textctrl_store::max_chunk_length < 65536, "line offsets are 16-bit");


 public:
  static constexpr size_t record_size = sizeof(display_line);

 private:
  // Lines laid out from some place in the stored text up to laid_out_end.
  struct line_run {
    segmented_array<display_line, 13> lines;
    brel_text_position laid_out_end;  // everything before this is in lines
    int last_line_width = 0;          // pixel width of the line being filled
  };

  void start_line(line_run &run, brel_text_position start);
  // Lays out the characters [begin, end) of a chunk after everything in run.
  void lay_out(line_run &run, uint32_t chunk, uint32_t begin, uint32_t end);
  // Starts a line at start in the (empty) run and lays out everything after it.
  void lay_out_from(line_run &run, brel_text_position start);
  // width: the piece's pixel width, measured by the caller.
  void add_line_piece(line_run &run, uint32_t chunk, uint32_t offset, uint32_t length, int width);
  void calc_break_position(line_run &run);
  // Where the run's last line must break; false when it must not (its first
  // character alone reaches the width). upper_width gets the width kept above.
  bool find_break(const line_run &run, brel_text_position &at, int &upper_width) const;
  // Where the newest count stored lines begin: just after a newline; false
  // when the text holds no more lines than that.
  bool newest_lines_start(int count, brel_text_position *start) const;
  void follow_newest() {
    if (!scroll_locked_ && !top_anchored_) scroll_position_ = last_line();
  }

  const brel_textctrl_store &store_;
  const int *widths_;
  line_run live_;                  // the lines shown
  line_run older_;                 // older text being laid out again
  bool older_pending_ = false;
  uint32_t older_next_chunk_ = 0;  // the next chunk of older text to lay out
  brel_text_position older_end_;   // where the older text ends: live line 0
  int wrap_width_ = 0;
  bool wrap_enabled_ = true;
  bool scroll_locked_ = false;
  bool top_anchored_ = false;
  int scroll_position_ = 0;
};
