#include "text/ansi_interpreter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "support/debug_log.h"
#include "text/ansi_color_schemes.h"

namespace {

// Longest run piece given to one append: even if every byte were a tab it
// expands to fewer characters than one append keeps.
constexpr size_t rerender_piece = brel_textctrl_model::max_append_length / brel_textctrl_model::tab_width - 9;

// The end of the run of bytes at p that are shown as they are: tabs and
// 28..126. Text comes in long runs, so this looks at sixteen bytes at a time
// where it can.
const unsigned char *shown_run_end(const unsigned char *p, const unsigned char *end) {
#if defined(__SSE2__)
  const __m128i below = _mm_set1_epi8(28 - 1), above = _mm_set1_epi8(127), tab = _mm_set1_epi8('\t');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    // Signed compares: bytes from 128 up count as negative, so fall below 28.
    const __m128i shown =
        _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(v, below), _mm_cmplt_epi8(v, above)), _mm_cmpeq_epi8(v, tab));
    const unsigned mask = (unsigned)_mm_movemask_epi8(shown) ^ 0xFFFFu;
    if (mask) return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  while (p < end && ((*p >= 28 && *p <= 126) || *p == '\t')) ++p;
  return p;
}

rgb_color background_for(int attributes) { return (attributes & ANSI_ATTR_REVERSE) ? color_dark_grey : color_black; }

}  // namespace

brel_ansi_interpreter::brel_ansi_interpreter(brel_textctrl_model &text) : text_(text) { reset_colors(); }

void brel_ansi_interpreter::receive_text(const char *bytes, int length) {
  if (!bytes || length <= 0) return;
  received_text_ = true;
  // Shown text is handed on in pieces: up to an ESC, a newline (included) or
  // text_piece characters. A piece that stands whole in the input goes on
  // from there; only pieces broken by a dropped or replaced byte, or by the
  // end of the input, are gathered in the buffer.
  char buffer[text_piece];
  int n = 0;
  bool passed_at_end = false;
  auto pass_on = [&]() {
    add_text(buffer, (size_t)n);
    n = 0;
  };
  auto gather = [&](const unsigned char *run, size_t count) {
    while (count > 0) {
      if (n == 0 && count >= (size_t)text_piece) {
        add_text((const char *)run, text_piece);
        run += text_piece;
        count -= text_piece;
        continue;
      }
      const size_t k = std::min(count, (size_t)(text_piece - n));
      memcpy(buffer + n, run, k);
      n += (int)k;
      run += k;
      count -= k;
      if (n == text_piece) pass_on();
    }
  };
  const unsigned char *p = (const unsigned char *)bytes;
  const unsigned char *const end = p + length;
  while (p < end) {
    if (parser_state_ == 1) {
      const unsigned char *run = p;
      p = shown_run_end(p, end);
      size_t count = (size_t)(p - run);
      if (n == 0) {
        // Whole pieces straight from the input.
        while (count >= (size_t)text_piece) {
          add_text((const char *)run, text_piece);
          run += text_piece;
          count -= text_piece;
        }
        if (p == end) {
          if (count > 0) {
            add_text((const char *)run, count);
            passed_at_end = true;
          }
          break;
        }
        if (*p == '\n') {
          add_text((const char *)run, count + 1);
          ++p;
          process_ansi_color();
          continue;
        }
        if (*p == 27 && count > 0) {
          add_text((const char *)run, count);
          count = 0;
        }
      }
      gather(run, count);
      if (p == end) break;
      const unsigned char byte = *p++;
      if (byte == 27) {
        if (n > 0) pass_on();
        parser_state_ = 2;
        escape_stage_ = 0;
        escape_value_ = 0;
      } else if (byte >= 128) {
        buffer[n++] = '.';
        if (n == text_piece) pass_on();
      } else if (byte == '\n') {
        buffer[n++] = '\n';
        pass_on();
        process_ansi_color();
      }
      // Every other control byte, '\r' among them, is dropped.
      continue;
    }
    const unsigned char byte = *p++;
    if (escape_stage_ == 0) {
      if (byte == '[') {
        escape_stage_ = 1;
      } else {
        if (byte == 'c') {
          reset_colors();
          // Push everything shown so far out of view.
          const int count = 2 * text_.get_visible_line_count() + 1;
          for (int k = 0; k < count; ++k) add_text("\n", 1);
        } else if (get_debug_level() > 1) {
          debug_print("process_ansi_code(1) - got unhandled code %d.\n", (int)byte);
        }
        parser_state_ = 1;
      }
    } else if (byte >= '0' && byte <= '9') {
      // Each decimal digit is read as a hexadecimal one: written 31 is 0x31.
      escape_value_ = escape_value_ * 16 + (uint32_t)(byte - '0');
    } else {
      process_ansi_code((int)escape_value_, byte);
      parser_state_ = 1;
    }
  }
  // The rest, even when empty, is passed on (an empty text still ends the
  // control's skipping of leading newlines).
  if (!passed_at_end) pass_on();
}

void brel_ansi_interpreter::add_text(const char *text) {
  if (!text) return;
  add_text(text, strlen(text));
}

void brel_ansi_interpreter::add_text(const char *text, size_t length) {
  if (!text) return;
  render_list_.record_text(text, length);
  if (!updates_suspended_) text_.append_text(text, length);
}

void brel_ansi_interpreter::set_ansi_codes(int a, int b) {
  process_ansi_code(a, 'm');
  process_ansi_code(b, 'm');
}

void brel_ansi_interpreter::process_ansi_code(int value, int final_char) {
  if (final_char != 'm') {
    if (get_debug_level() > 1) debug_print("process_ansi_code(2) - ignoring unhandled code %d.\n", final_char);
    return;
  }
  switch (value) {
    case 0:
      attributes_ = 0;
      color_code_ = 0;
      break;
    case 1: attributes_ = ANSI_ATTR_BOLD; break;
    case 2: attributes_ = ANSI_ATTR_DIM; break;
    case 5: attributes_ = ANSI_ATTR_BLINK; break;
    case 7: attributes_ = ANSI_ATTR_REVERSE; break;
    case 0x22: attributes_ = 0; break;
    case 0x31: case 0x32: case 0x33: case 0x34: case 0x35: case 0x36: case 0x37:
      color_code_ = value;
      break;
    default:
      if (get_debug_level() > 1)
        debug_print("error in brel_ansi_display::process_ansi_code() - bad value '%d'.\n", value);
      break;
  }
  process_ansi_color();
}

void brel_ansi_interpreter::process_ansi_color() {
  // Runs after every newline: when nothing changed there is nothing to look up
  // (the applied code was a good one).
  if (attributes_ == applied_attributes_ && color_code_ == applied_color_code_) return;
  const int entry = ansi_color_entry(color_code_, attributes_);
  if (entry < 0) {
    if (get_debug_level() > 1)
      debug_print("error in brel_ansi_display::process_ansi_color() - bad color '%d'?\n", color_code_);
    return;
  }
  if (attributes_ == applied_attributes_ && color_code_ == applied_color_code_) return;
  const uint32_t rgb = ansi_scheme_color(get_ansi_color_scheme(), entry);
  render_list_.record_color(rgb, color_code_, attributes_);
  if (!updates_suspended_) text_.set_colors(rgb_color::from_rgb24(rgb), background_for(attributes_));
  applied_attributes_ = attributes_;
  applied_color_code_ = color_code_;
}

void brel_ansi_interpreter::reset_colors() {
  attributes_ = 0;
  color_code_ = 0x33;
  process_ansi_color();
  color_code_ = 0x37;
  process_ansi_color();
}

void brel_ansi_interpreter::force_color() {
  applied_attributes_ = -1;
  process_ansi_color();
}

void brel_ansi_interpreter::append_run(std::string_view text, bool first_after_clear) {
  // The first append after a clear drops leading newlines: drop them here so
  // that splitting the run cannot turn some of them into line ends.
  if (first_after_clear) {
    while (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    if (text.empty()) text_.append_text("");
  }
  while (!text.empty()) {
    const size_t n = std::min(text.size(), rerender_piece);
    text_.append_text(text.data(), n);
    text.remove_prefix(n);
  }
}

void brel_ansi_interpreter::rerender() {
  render_list_.flush_pending();
  text_.clear_text();
  bool first = true;
  render_list_.for_each([&](std::string_view text, rgb_color color, int attributes, int) {
    text_.set_colors(color, background_for(attributes));
    append_run(text, first);
    first = false;
  });
  // Text that arrives next must come in the colour now in force, not in the
  // last recorded run's.
  const int entry = ansi_color_entry(color_code_, attributes_);
  if (entry >= 0)
    text_.set_colors(rgb_color::from_rgb24(ansi_scheme_color(get_ansi_color_scheme(), entry)),
                     background_for(attributes_));
  scroll_to_end();
}

void brel_ansi_interpreter::scroll_to_end() {
  if (scroll_to_end_handler_) {
    scroll_to_end_handler_();
    return;
  }
  int p = text_.last_line();
  if (text_.top_anchored()) p = p + 1 - text_.get_visible_line_count();
  text_.set_scroll_position(p);
}

void brel_ansi_interpreter::resume_updates() {
  if (!updates_suspended_) {
    if (get_debug_level() > 1) debug_print("Error in brel_ansi_display::resume_updates(), updates were not suspended?\n");
    return;
  }
  updates_suspended_ = false;
  rerender();
  refresh();
}

void brel_ansi_interpreter::clear_display() {
  render_list_.flush_pending();
  render_list_.clear();
  if (!updates_suspended_) text_.clear_text();
  reset_colors();
}

void brel_ansi_interpreter::set_wrap(bool on) {
  text_.set_wrap(on);
  rerender();
}
