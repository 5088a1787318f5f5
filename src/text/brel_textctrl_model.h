// Everything a text control does except being a window: the stored text, the
// display lines, appending with tab expansion and the high-character table,
// scrolling arithmetic and drawing into a brel_bitmap. The window class
// brel_textctrl forwards to this, so tests drive it without a display.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>

#include "draw/rgb_color.h"
#include "text/brel_textctrl_layout.h"
#include "text/brel_textctrl_paint.h"
#include "text/brel_textctrl_store.h"
#include "text/brel_text_finder.h"

class brel_bitmap;
class brel_font;

// Selection state shared with the mouse handling; both ends are inclusive and
// start is never after end. Anchor is where the left button went down, cursor
// where the pointer is now; start and end are the two in order.
struct brel_text_selection {
  bool has_selection = false;
  int start_line = 0, start_offset = 0;
  int end_line = 0, end_offset = 0;
  int anchor_line = 0, anchor_offset = 0;
  int cursor_line = 0, cursor_offset = 0;
};

class brel_textctrl_model {
 public:
  // One append keeps at most this many converted characters.
  static constexpr int max_append_length = 5999;
  static constexpr int tab_width = 8;
  // A rewrap lays out at least this many of the newest stored lines at once.
  static constexpr int newest_rewrap_lines = 2000;

  brel_textctrl_model();
  brel_textctrl_model(const brel_textctrl_model &) = delete;
  brel_textctrl_model &operator=(const brel_textctrl_model &) = delete;

  void append_text(const char *text);
  // The same for length bytes (a zero byte among them is kept as it is).
  void append_text(const char *text, size_t length);
  void clear_text();
  // How often the text was cleared: stored positions from before a clear mean nothing after it.
  unsigned clear_count() const { return clear_count_; }
  // Lays every stored line out again: the newest at once, the older ones by
  // continue_rewrap (a width change must not stall the window however much
  // is stored). Top-anchored text, whose oldest lines are the ones on show,
  // is laid out whole.
  void rewrap_all();
  bool rewrap_pending() const { return layout_.older_pending(); }
  // Lays out older lines for about budget_ms; true while some remain.
  bool continue_rewrap(int budget_ms);
  // Lays out every older line that is still waiting.
  void finish_rewrap();

  void set_colors(rgb_color text, rgb_color background);
  rgb_color text_color() const { return text_color_; }
  rgb_color background() const { return background_; }
  rgb_color base_background() const { return base_background_; }
  // The background alone (a colour flash animates it).
  void set_background(rgb_color background) { background_ = background; }

  // Measures the font into char_width and line_height, then rewraps. A null
  // font keeps the current measures.
  void set_text_font(const brel_font *font);
  const brel_font *font() const { return font_; }
  // Compact mode draws lines one pixel closer; takes effect at the next set_text_font.
  void set_compact_mode(bool on) { compact_mode_ = on; }
  // Measures given directly (a font-less control; tests).
  void set_metrics(const int widths[256], int line_height);
  int char_width(unsigned char ch) const { return char_width_[ch]; }
  int line_height() const { return line_height_; }

  void set_wrap(bool on) { layout_.set_wrap_enabled(on); }
  bool wrap_enabled() const { return layout_.wrap_enabled(); }
  void set_top_anchored(bool on) { layout_.set_top_anchored(on); }
  bool top_anchored() const { return layout_.top_anchored(); }
  void set_scroll_locked(bool on) { layout_.set_scroll_locked(on); }
  bool scroll_locked() const { return layout_.scroll_locked(); }
  int last_line() const { return layout_.last_line(); }
  int scroll_position() const { return layout_.scroll_position(); }
  int column() const { return column_; }

  // The client area changed: rewraps when the width differs from the width of
  // the last layout. Returns true when it rewrapped.
  bool set_client_size(int width, int height);
  int client_width() const { return client_width_; }
  int client_height() const { return client_height_; }

  int get_visible_line_count() const;
  void set_scroll_position(int position);
  int set_top_line(int top);
  void get_scroll_range(int *first, int *range_end, int *visible) const;

  // Draws the visible lines into bitmap (the back buffer, client-sized).
  void repaint_internal(brel_bitmap &bitmap);

  // A found match, drawn in the selection colours; it keeps to its stored text
  // through rewraps. Cleared with the text.
  void set_find_highlight(const brel_text_match &match) {
    find_highlight_ = match;
    refresh();
  }
  void clear_find_highlight() { set_find_highlight(brel_text_match{}); }
  const brel_text_match &find_highlight() const { return find_highlight_; }
  // Where the found match stands in the display lines, both ends included
  // (none: from_line after to_line). Call with the lock held.
  struct marked_range {
    int from_line = -1, from_offset = 0, to_line = -2, to_offset = 0;
  };
  marked_range locate_find_highlight() const;

  brel_text_selection &selection() { return selection_; }
  const brel_text_selection &selection() const { return selection_; }
  void clear_selection();

  // Read access to the laid-out lines (selection, log and link code).
  const brel_textctrl_layout &layout() const { return layout_; }
  const brel_textctrl_store &store() const { return store_; }
  std::mutex &lock() { return lock_; }

  // Called whenever the control should be redrawn (the window sets this).
  void set_refresh_handler(std::function<void()> handler) { refresh_handler_ = std::move(handler); }
  void refresh() {
    if (refresh_handler_) refresh_handler_();
  }

  static constexpr size_t stored_chunk_size() { return brel_textctrl_store::record_size; }
  static constexpr size_t line_record_size() { return brel_textctrl_layout::record_size; }

  // Heap bytes held by the stored text and the lines.
  size_t memory_bytes() const { return store_.memory_bytes() + layout_.memory_bytes(); }

 private:
  // Lines put in front of the laid-out ones: the selection moves with its text.
  void move_selection_down(int lines);
  void draw_line(brel_bitmap &bitmap, int line, int y, const marked_range &found);

  std::mutex lock_;
  int last_layout_width_ = -1;
  int char_width_[256] = {};
  rgb_color background_ = color_black;
  rgb_color base_background_ = color_black;
  rgb_color text_color_ = color_white;
  const brel_font *font_ = nullptr;
  int line_height_ = 0;
  bool compact_mode_ = false;
  int client_width_ = 1;
  int client_height_ = 1;
  int column_ = 0;
  bool skip_leading_newlines_ = true;
  brel_text_selection selection_;
  brel_text_match find_highlight_;
  unsigned clear_count_ = 0;
  brel_textctrl_store store_;
  brel_textctrl_layout layout_;
  brel_glyph_painter painter_;
  std::function<void()> refresh_handler_;
};

// The replacement of a byte 0x80..0xFF in appended text.
char brel_textctrl_high_char(unsigned char ch);
