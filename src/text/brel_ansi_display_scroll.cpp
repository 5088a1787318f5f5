#include "text/brel_ansi_display_scroll.h"

#include <algorithm>

int wheel_notches(int &accumulator, int rotation, int wheel_delta) {
  const int delta = std::max(wheel_delta, 1);
  const int old = accumulator;
  accumulator += rotation;
  return old / delta - accumulator / delta;
}

brel_ansi_display_scroll::brel_ansi_display_scroll(brel_textctrl_model &text, brel_display_scroll_host &host)
    : text_(text), host_(host) {}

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
  if (!no_lock_) {
    set_locked(true);
    scroll_to_end();
  }
  host_.refresh_display();
  host_.lock_state_changed();
}

void brel_ansi_display_scroll::scroll_to_end() {
  int position = text_.last_line();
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
  if (following_ && !no_lock_) {
    set_locked(true);
    host_.lock_state_changed();
  }
  host_.refresh_display();
}

void brel_ansi_display_scroll::on_wheel(int rotation, int wheel_delta) {
  if (rotation == 0) return;
  const int notches = wheel_notches(wheel_accumulator_, rotation, wheel_delta);
  if (notches < 0) {
    lock();
    scroll_up(wheel_lines);
  } else if (notches > 0) {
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
