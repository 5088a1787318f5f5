#include "text/brel_textctrl_model.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "support/debug_log.h"
#include "draw/brel_font.h"

namespace {

// Byte 0x80 + i is shown as high_chars[i]: the nearest plain character.
const char high_chars[129] =
    "E 'f\"-tt^%S<O Z "   // 8_
    " ''\"\"*--~ s>o zY"  // 9_
    " !cLoY|S-Ca<!-R-"    // A_
    "ox23'uP..1o>   ?"    // B_
    "AAAAAAACEEEEIIII"    // C_
    "DNOOOOOxOUUUUYPS"    // D_
    "aaaaaaaceeeeiiii"    // E_
    "onooooo/ouuuuypy";   // F_

// How many bytes from p on are stored unchanged and advance the column by
// one each: all but tabs, '\n', '\r' and bytes from 0x80 up. Sixteen bytes
// at a time where it can.
size_t unconverted_run(const unsigned char *p, size_t length) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i tab = _mm_set1_epi8('\t'), newline = _mm_set1_epi8('\n'), ret = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= length; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
    // A signed compare finds the bytes from 0x80 up: they are negative.
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, zero), _mm_cmpeq_epi8(v, tab)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, newline), _mm_cmpeq_epi8(v, ret)));
    const unsigned mask = (unsigned)_mm_movemask_epi8(special);
    if (mask) return i + (size_t)__builtin_ctz(mask);
  }
#endif
  while (i < length && p[i] < 0x80 && p[i] != '\t' && p[i] != '\n' && p[i] != '\r') ++i;
  return i;
}

}  // namespace

char brel_textctrl_high_char(unsigned char ch) { return ch >= 0x80 ? high_chars[ch - 0x80] : (char)ch; }

brel_textctrl_model::brel_textctrl_model() : layout_(store_, char_width_) {}

void brel_textctrl_model::append_text(const char *text) {
  if (!text) return;
  append_text(text, strlen(text));
}

void brel_textctrl_model::append_text(const char *text, size_t length) {
  if (!text) return;
  if (skip_leading_newlines_) {
    while (length > 0 && *text == '\n') {
      ++text;
      --length;
    }
    skip_leading_newlines_ = false;
  }
  std::lock_guard<std::mutex> guard(lock_);
  // Most text needs no conversion: it is stored straight from the caller's
  // bytes, and only the column is followed.
  const unsigned char *const bytes = (const unsigned char *)text;
  const size_t limit = std::min(length, (size_t)max_append_length);
  size_t i = 0;
  for (;;) {
    const size_t run = unconverted_run(bytes + i, limit - i);
    column_ += (int)run;
    i += run;
    if (i == limit || (bytes[i] != '\n' && bytes[i] != '\r')) break;
    column_ = 0;
    ++i;
  }
  if (i == limit) {
    if (limit > 0) layout_.layout_chunk(store_.append(text, (int)limit, text_color_));
    return;
  }
  char converted[max_append_length];
  memcpy(converted, text, i);
  int n = (int)i;
  for (; i < length && n < max_append_length; ++i) {
    const unsigned char ch = bytes[i];
    if (ch >= 0x80) {
      converted[n++] = high_chars[ch - 0x80];
      ++column_;
    } else if (ch == '\t') {
      const int target = (column_ / tab_width) * tab_width + tab_width;
      while (column_ < target && n < max_append_length) {
        converted[n++] = ' ';
        ++column_;
      }
    } else if (ch == '\n' || ch == '\r') {
      converted[n++] = (char)ch;
      column_ = 0;
    } else {
      converted[n++] = (char)ch;
      ++column_;
    }
  }
  layout_.layout_chunk(store_.append(converted, n, text_color_));
}

void brel_textctrl_model::clear_text() {
  clear_selection();
  std::lock_guard<std::mutex> guard(lock_);
  column_ = 0;
  skip_leading_newlines_ = true;
  find_highlight_ = brel_text_match{};
  ++clear_count_;
  layout_.clear();
  store_.release();
}

void brel_textctrl_model::rewrap_all() {
  clear_selection();
  std::lock_guard<std::mutex> guard(lock_);
  if (top_anchored()) {
    layout_.relayout_all();
    return;
  }
  // Enough lines to fill the window several times over, so scrolling up a
  // page or two right after a width change still finds text.
  layout_.relayout_newest_first(std::max(4 * get_visible_line_count(), newest_rewrap_lines));
}

bool brel_textctrl_model::continue_rewrap(int budget_ms) {
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + std::chrono::milliseconds(budget_ms);
  std::lock_guard<std::mutex> guard(lock_);
  const int lines_before = layout_.last_line();
  // A batch of chunks takes well under a millisecond.
  constexpr size_t batch = 4096;
  while (layout_.relayout_older(batch))
    if (clock::now() >= deadline) return true;
  move_selection_down(layout_.last_line() - lines_before);
  return false;
}

void brel_textctrl_model::finish_rewrap() {
  while (continue_rewrap(1000)) {
  }
}

void brel_textctrl_model::move_selection_down(int lines) {
  // A selection made while the older lines waited keeps to its text.
  brel_text_selection &s = selection_;
  s.start_line += lines;
  s.end_line += lines;
  s.anchor_line += lines;
  s.cursor_line += lines;
}

void brel_textctrl_model::set_colors(rgb_color text, rgb_color background) {
  text_color_ = text;
  background_ = base_background_ = background;
}

void brel_textctrl_model::set_metrics(const int widths[256], int line_height) {
  std::copy(widths, widths + 256, char_width_);
  line_height_ = line_height;
  rewrap_all();
}

void brel_textctrl_model::set_text_font(const brel_font *font) {
  if (!font) return;
  font_ = font;
  int widths[256];
  for (int code = 0; code < 256; ++code) {
    const char one[2] = {(char)code, 0};
    int w = 0, h = 0;
    font->GetTextExtent(std::string_view(one, 1), &w, &h);
    widths[code] = w;
  }
  int fw = 0, fh = 0;
  font->GetTextExtent("f", &fw, &fh);
  if (compact_mode_) fh -= 1;
  painter_.reset();
  set_metrics(widths, fh);
}

bool brel_textctrl_model::set_client_size(int width, int height) {
  client_width_ = std::max(width, 1);
  client_height_ = std::max(height, 1);
  if (client_width_ == last_layout_width_) return false;
  last_layout_width_ = client_width_;
  layout_.set_wrap_width(client_width_);
  rewrap_all();
  return true;
}

int brel_textctrl_model::get_visible_line_count() const {
  if (line_height_ <= 0) {
    if (get_debug_level() > 1)
      debug_print("Error in brel_textctrl::get_visible_line_count(), font height %d.\n", line_height_);
    return 20;
  }
  return std::max(client_height_ / line_height_, 1);
}

void brel_textctrl_model::set_scroll_position(int position) {
  if (position < 0) position = 0;
  int limit = last_line();
  if (!top_anchored()) limit += get_visible_line_count();
  layout_.set_scroll_position_raw(std::min(position, limit));
  refresh();
}

int brel_textctrl_model::set_top_line(int top) {
  if (!top_anchored()) top += get_visible_line_count();
  set_scroll_position(top);
  return top;
}

void brel_textctrl_model::get_scroll_range(int *first, int *range_end, int *visible) const {
  const int count = get_visible_line_count();
  *visible = count;
  if (top_anchored()) {
    *first = scroll_position();
    *range_end = last_line() + count + 1;
  } else {
    *first = scroll_position() - count;
    *range_end = last_line();
  }
}

void brel_textctrl_model::clear_selection() {
  selection_ = brel_text_selection{};
  refresh();
}
