/*
 * Keeps one scroll position, top_line_, in step with the text control and the scroll bar.
 * Depending on top_anchored(), that position names the top or the bottom line shown, so the limits
 * are worked out separately for each case. Moving away from the newest text goes with a lock, and
 * reaching it again calls follow(), which unlocks. The host is told after changes so that it can
 * redraw, move the bar and show the lock state.
 */
#include "text/brel_ansi_display_scroll.h"

#include <algorithm>

// Counts notches as the difference of two whole quotients, so partial turns add up. With a delta
// of 120, a first rotation of 60 gives 0 - 0 = 0 and a second one 0 - 1 = -1. A delta below 1 is
// raised to 1 to avoid dividing by zero.
int wheel_notches(int &accumulator, int rotation, int wheel_delta) {
  const int delta = std::max(wheel_delta, 1);
  const int old = accumulator;
  accumulator += rotation;
  return old / delta - accumulator / delta;
}

brel_ansi_display_scroll::brel_ansi_display_scroll(brel_textctrl_model &text, brel_display_scroll_host &host)
    : text_(text), host_(host) {}

// Changes the flag here and the one in the text control together; they must not differ.
void brel_ansi_display_scroll::set_locked(bool locked) {
  following_ = !locked;
  text_.set_scroll_locked(locked);
}

void brel_ansi_display_scroll::follow() {
  if (following_) return;
  set_locked(false);
  scroll_to_end();
  host_.refresh_display();
  host_.lock_state_changed();
}

void brel_ansi_display_scroll::lock() {
  if (!following_) return;
  // With no_lock_ set the display goes on following, but the host is still asked to redraw and
  // told of the call.
  if (!no_lock_) {
    set_locked(true);
    scroll_to_end();
  }
  host_.refresh_display();
  host_.lock_state_changed();
}

void brel_ansi_display_scroll::scroll_to_end() {
  int position = text_.last_line();
  // With 20 lines visible and a last line of 99, the position is 99 when it names the bottom line
  // and 80 when it names the top one.
  if (text_.top_anchored()) position = position + 1 - text_.get_visible_line_count();
  top_line_ = position;
  text_.set_scroll_position(position);
  host_.update_scrollbar();
}

void brel_ansi_display_scroll::scroll_by(int lines) {
  const int visible = text_.get_visible_line_count();
  int limit = text_.last_line();
  int minimum = visible - 1;
  if (text_.top_anchored()) {
    limit = text_.last_line() + 1 - visible;
    minimum = 0;
  }
  top_line_ = std::min(std::max(top_line_ + lines, minimum), limit);
  // Reaching the newest text unlocks.
  if (top_line_ == limit) follow();
  text_.set_scroll_position(top_line_);
  host_.update_scrollbar();
}

// Rounds down, 25 lines giving 12, and reaches 0 for a single visible line; callers therefore
// raise the step to at least 1.
int brel_ansi_display_scroll::half_page() const { return text_.get_visible_line_count() * 50 / 100; }

void brel_ansi_display_scroll::scroll_up(int lines) { scroll_by(-std::max(std::min(lines, half_page()), 1)); }

void brel_ansi_display_scroll::scroll_down(int lines) { scroll_by(std::max(std::min(lines, half_page()), 1)); }

void brel_ansi_display_scroll::page_up() { scroll_by(-std::max(half_page(), 1)); }

void brel_ansi_display_scroll::page_down() { scroll_by(std::max(half_page(), 1)); }

void brel_ansi_display_scroll::set_display_top_line(int top) {
  host_.refresh_display();
  top_line_ = text_.set_top_line(top);
  host_.update_scrollbar();
}

void brel_ansi_display_scroll::show_lines(int first, int last) {
  // Has to come first: locking scrolls to the end and would overwrite a position set earlier.
  lock();
  const int visible = text_.get_visible_line_count();
  const int newest = text_.last_line();
  const int middle = first + (last - first) / 2;
  int position;
  if (text_.top_anchored()) {
    position = std::min(middle - visible / 2, newest + 1 - visible);
    position = std::min(std::max(position, last + 1 - visible), first);
    position = std::max(position, 0);
  } else {
    // The position names the bottom line shown.
    position = std::max(middle + visible / 2, visible - 1);
    position = std::max(std::min(position, newest), last);
    position = std::min(position, first + visible - 1);
  }
  top_line_ = position;
  text_.set_scroll_position(position);
  host_.update_scrollbar();
  host_.refresh_display();
}

void brel_ansi_display_scroll::on_scrollbar(int position) {
  const int visible = text_.get_visible_line_count();
  int limit = text_.last_line();
  if (text_.top_anchored()) limit += visible;
  if (visible >= limit) {
    // Everything fits: there is nothing to scroll back to.
    top_line_ = position;
    follow();
    return;
  }
  top_line_ = text_.set_top_line(position);
  if (top_line_ >= limit) {
    follow();
    return;
  }
  // Uses set_locked() instead of lock(), whose scroll_to_end() would throw the view back from
  // where the thumb was dragged.
  if (following_ && !no_lock_) {
    set_locked(true);
    host_.lock_state_changed();
  }
  host_.refresh_display();
}

void brel_ansi_display_scroll::on_wheel(int rotation, int wheel_delta) {
  if (rotation == 0) return;
  // Only the sign of the count is used, so an event that completes several notches still scrolls a
  // single step.
  const int notches = wheel_notches(wheel_accumulator_, rotation, wheel_delta);
  if (notches < 0) {
    lock();
    scroll_up(wheel_lines);
  } else if (notches > 0) {
    // Locks for a downward turn as well; scroll_by() unlocks again if the turn reaches the newest
    // text.
    lock();
    scroll_down(wheel_lines);
  }
}

brel_scrollbar_settings brel_ansi_display_scroll::scrollbar_settings() const {
  int first = 0, range_end = 0, visible = 0;
  text_.get_scroll_range(&first, &range_end, &visible);
  brel_scrollbar_settings settings;
  settings.position = first;
  settings.thumb = visible;
  settings.range = range_end;
  settings.page = visible;
  return settings;
}
