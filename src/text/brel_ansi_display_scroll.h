// Scrolling and scroll lock of an ANSI display without the window: where the
// text control's view sits, whether it follows new text, and what the scroll
// bar, the wheel and the keys do to that. brel_ansi_display wraps one of these.
#pragma once

#include "text/brel_textctrl_model.h"

// What a text control's mouse handling asks of the display that owns it.
class brel_scroll_owner {
 public:
  virtual ~brel_scroll_owner() = default;
  // Freezes the view where it is (new text piles up below).
  virtual void lock() = 0;
  // Back to the newest text, unlocked.
  virtual void follow() = 0;
  virtual void scroll_up(int lines) = 0;
  virtual void scroll_down(int lines) = 0;
};

// The window side of the scrolling: redraws and the indicators.
class brel_display_scroll_host {
 public:
  virtual ~brel_display_scroll_host() = default;
  // Redraws the display and its text control.
  virtual void refresh_display() = 0;
  virtual void update_scrollbar() = 0;
  // The locked state changed (the status bar shows it).
  virtual void lock_state_changed() = 0;
};

// Adds a wheel rotation to accumulator and returns the notches it completed:
// negative when the wheel turned away from the user (towards older text).
int wheel_notches(int &accumulator, int rotation, int wheel_delta);

// Where the scroll bar is put for the text control's current scroll range.
struct brel_scrollbar_settings {
  int position = 0;
  int thumb = 0;
  int range = 0;
  int page = 0;
};

class brel_ansi_display_scroll : public brel_scroll_owner {
 public:
  // Lines moved by one wheel notch.
  static constexpr int wheel_lines = 3;

  brel_ansi_display_scroll(brel_textctrl_model &text, brel_display_scroll_host &host);

  void follow() override;
  void lock() override;
  bool is_following() const { return following_; }
  // A display that never locks still scrolls, but keeps following.
  void set_no_lock(bool on) { no_lock_ = on; }
  bool no_lock() const { return no_lock_; }

  void scroll_to_end();
  void scroll_by(int lines);
  // At most half a page and at least one line per call.
  void scroll_up(int lines) override;
  void scroll_down(int lines) override;
  // A page is half the visible lines.
  void page_up();
  void page_down();
  void set_display_top_line(int top);
  // Locks the view (unless the display never locks) with the lines first to
  // last near its middle; when they do not all fit, first is shown.
  void show_lines(int first, int last);
  // The scroll bar's thumb moved to position.
  void on_scrollbar(int position);
  // A wheel turn over the display itself (not over its text control).
  void on_wheel(int rotation, int wheel_delta);

  int top_line() const { return top_line_; }
  brel_scrollbar_settings scrollbar_settings() const;

 private:
  int half_page() const;
  void set_locked(bool locked);

  brel_textctrl_model &text_;
  brel_display_scroll_host &host_;
  bool following_ = true;
  bool no_lock_ = false;
  int top_line_ = 0;
  int wheel_accumulator_ = 0;
};
