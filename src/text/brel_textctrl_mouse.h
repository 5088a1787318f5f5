// Mouse handling of a text control without the window: the wheel scrolls the
// owning display, the right and middle buttons return it to the newest text,
// the left button selects (copying every new selection to the clipboard) or
// opens a clicked web address. Dragging outside the control scrolls on the
// control's animation ticks.
#pragma once

#include <string>

#include "support/animation.h"
#include "text/brel_textctrl_model.h"

class brel_scroll_owner;

// One mouse event as the control sees it.
struct brel_mouse_input {
  enum kind_t { other, left_press, left_release, motion, wheel };
  kind_t kind = other;
  int x = 0, y = 0;
  // Buttons held once this event is taken into account.
  bool left_down = false;
  bool right_or_middle_down = false;
  int wheel_rotation = 0;
  int wheel_delta = 120;
};

// What the mouse handling needs from the window around it.
class brel_textctrl_mouse_host {
 public:
  virtual ~brel_textctrl_mouse_host() = default;
  // The "Enable URL Linking" option.
  virtual bool url_hotlinking() = 0;
  // Opens the address in the browser (later, not from inside the event).
  virtual void open_url(const std::string &url) = 0;
  virtual void set_clipboard_text(const std::string &text) = 0;
  virtual void capture_mouse() = 0;
  virtual void release_mouse() = 0;
  // Puts the control on the animation list.
  virtual void start_animation() = 0;
};

class brel_textctrl_mouse {
 public:
  // Steps of the drag scrolling: restarted to this many while outside, one
  // scroll every fourth step.
  static constexpr int autoscroll_steps = 15;
  static constexpr int autoscroll_step_ms = 15;

  // animation: the control's own state (the colour flash shares it).
  brel_textctrl_mouse(brel_textctrl_model &text, animation_state &animation, brel_textctrl_mouse_host &host);

  // The display that owns the control; null for none.
  void set_owner(brel_scroll_owner *owner) { owner_ = owner; }

  void on_mouse(const brel_mouse_input &event);
  // The mouse capture was taken away while selecting.
  void mouse_event_handler();
  // One animation step of drag scrolling, run after the state advanced.
  // True when the control should be repainted.
  bool autoscroll_step();

  // Orders anchor and cursor into the selection, copies it and redraws.
  void normalize_and_copy();
  void copy_selection_to_clipboard();
  // A left press at (line, offset): opens the address there, if any, and
  // selects it. True when it did.
  bool url_clicked_on(int line, int offset);

  bool selecting() const { return selecting_; }
  bool ignore_until_left_up() const { return ignore_until_left_up_; }
  int autoscroll_rate() const { return autoscroll_rate_; }

 private:
  void hit(int x, int y, int *line, int *offset) const;
  // The pointer is outside while dragging: keep the animation running.
  void keep_autoscrolling();
  void set_cursor(int x, int y);

  brel_textctrl_model &text_;
  animation_state &animation_;
  brel_textctrl_mouse_host &host_;
  brel_scroll_owner *owner_ = nullptr;
  bool selecting_ = false;
  bool ignore_until_left_up_ = false;
  int autoscroll_rate_ = 0;
  int wheel_accumulator_ = 0;
};
