/*
 * Keeps a numbered current match while text keeps arriving. The finder does the searching; this
 * code holds the match, its number from the newest and the total, and moves the highlight and the
 * scroll position. Stepping first calls update(), so numbers are current before they change. The
 * model's lock is a plain mutex: searches hold it in inner blocks that end before show(), which
 * takes it again.
 */
#include "text/brel_scrollback_find.h"

#include <cstdio>

brel_scrollback_find::brel_scrollback_find(brel_textctrl_model &text, brel_ansi_display_scroll &scroll)
    : text_(text), scroll_(scroll), clear_count_(text.clear_count()) {}

// The caller must hold the text lock. counted_to_ is set along with the total, so update() can go
// on from there.
void brel_scrollback_find::recount() {
  const brel_textctrl_store &store = text_.store();
  total_ = finder_.count_from(store, brel_text_position{}, &counted_to_);
  clear_count_ = text_.clear_count();
}

void brel_scrollback_find::set_pattern(std::string_view pattern) {
  pattern_.assign(pattern);
  finder_ = brel_text_finder(pattern);
  {
    std::lock_guard<std::mutex> guard(text_.lock());
    recount();
    index_ = finder_.find_before(text_.store(), text_end_position(text_.store()), &match_) ? 1 : 0;
  }
  show();
}

void brel_scrollback_find::older() {
  update();
  if (total_ == 0) return;
  {
    std::lock_guard<std::mutex> guard(text_.lock());
    const brel_textctrl_store &store = text_.store();
    // Searching strictly before the current start lets overlapping matches be visited one by one,
    // just as they are counted.
    if (index_ > 0 && finder_.find_before(store, match_.start, &match_)) {
      ++index_;
    } else if (finder_.find_before(store, text_end_position(store), &match_)) {
      index_ = 1;
    }
  }
  show();
}

void brel_scrollback_find::newer() {
  update();
  if (total_ == 0) return;
  {
    std::lock_guard<std::mutex> guard(text_.lock());
    const brel_textctrl_store &store = text_.store();
    // One character past the current start, not past its end, for the same overlap reason. When
    // the newest match is shown, the search wraps to the start of the store and takes the number
    // total_.
    const brel_text_position next{match_.start.chunk, match_.start.offset + 1};
    if (index_ > 1 && finder_.find_from(store, next, &match_)) {
      --index_;
    } else if (finder_.find_from(store, brel_text_position{}, &match_)) {
      index_ = total_;
    }
  }
  show();
}

bool brel_scrollback_find::update() {
  if (finder_.empty()) return false;
  const std::string before = status();
  {
    std::lock_guard<std::mutex> guard(text_.lock());
    // After a clear, the old positions and counts mean nothing, so both are built again.
    if (text_.clear_count() != clear_count_) {
      recount();
      index_ = finder_.find_before(text_.store(), text_end_position(text_.store()), &match_) ? 1 : 0;
    } else {
      brel_text_position resume;
      const size_t added = finder_.count_from(text_.store(), counted_to_, &resume);
      counted_to_ = resume;
      total_ += added;
      // Numbered from the newest: the shown match moves back by the new ones.
      if (index_ > 0) index_ += added;
      // A match already shown is left in place without scrolling. Going on means that nothing was
      // shown and the first match has just arrived.
      if (added == 0 || index_ > 0) return status() != before;
      index_ = finder_.find_before(text_.store(), text_end_position(text_.store()), &match_) ? 1 : 0;
    }
  }
  show();
  return status() != before;
}

void brel_scrollback_find::show() {
  if (index_ == 0) {
    text_.clear_find_highlight();
    return;
  }
  // The highlight is set first, because locate_find_highlight below turns it into line numbers.
  text_.set_find_highlight(match_);
  // The match may lie in older lines that a rewrap has not laid out yet.
  text_.finish_rewrap();
  brel_textctrl_model::marked_range range;
  {
    std::lock_guard<std::mutex> guard(text_.lock());
    range = text_.locate_find_highlight();
  }
  scroll_.show_lines(range.from_line, std::max(range.from_line, range.to_line));
}

void brel_scrollback_find::close() {
  text_.clear_find_highlight();
  if (scroll_.is_following())
    scroll_.scroll_to_end();
  else
    scroll_.follow();
}

std::string brel_scrollback_find::status() const {
  if (finder_.empty()) return std::string();
  if (index_ == 0) return "not found";
  char text[64];
  snprintf(text, sizeof text, "%zu of %zu", index_, total_);
  return text;
}
