// The logic of an ANSI text display without the window: the escape
// interpreter, the colour state, the render list and suspended updates, all
// driving a display-free text control. brel_ansi_display wraps one of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "text/brel_textctrl_model.h"
#include "text/render_list.h"

class brel_ansi_interpreter {
 public:
  // Text shown by receive_text is gathered into pieces of this size.
  static constexpr int text_piece = 256;

  // text: the control this display writes to (it must outlive the interpreter).
  explicit brel_ansi_interpreter(brel_textctrl_model &text);

  void receive_text(const char *bytes, int length);
  void add_text(const char *text);
  // The same for length bytes of text (no terminating zero needed).
  void add_text(const char *text, size_t length);
  void set_ansi_codes(int a, int b);
  void reset_colors();
  void force_color();
  void process_ansi_code(int value, int final_char);
  void process_ansi_color();

  void clear_display();
  void suspend_updates() { updates_suspended_ = true; }
  void resume_updates();
  bool updates_suspended() const { return updates_suspended_; }
  void rerender();
  void set_wrap(bool on);

  // The stress fill of the "//debugfill" command.
  void debug_fill();

  bool received_text() const { return received_text_; }
  void set_received_text(bool value) { received_text_ = value; }
  int attributes() const { return attributes_; }
  int color_code() const { return color_code_; }

  // The record of everything shown; flushed before it is returned.
  const brel_render_list_chain &render_list() {
    render_list_.flush_pending();
    return render_list_;
  }
  brel_textctrl_model &text() { return text_; }

  // What the window behind this does on a redraw and on "return to the newest
  // text"; without a handler the latter only moves the text control.
  void set_refresh_handler(std::function<void()> handler) { refresh_handler_ = std::move(handler); }
  void set_scroll_to_end_handler(std::function<void()> handler) { scroll_to_end_handler_ = std::move(handler); }
  void scroll_to_end();

  size_t memory_bytes() const { return render_list_.memory_bytes() + text_.memory_bytes(); }

 private:
  // Feeds a run's text to the control in pieces short enough that no
  // append cuts any of it.
  void append_run(std::string_view text, bool first_after_clear);
  void refresh() {
    if (refresh_handler_) refresh_handler_();
  }

  brel_textctrl_model &text_;
  bool received_text_ = false;
  int parser_state_ = 1;  // 1 text, 2 escape
  int escape_stage_ = 0;  // 0 just after ESC, 1 after ESC [
  uint32_t escape_value_ = 0;
  int attributes_ = 0;
  int applied_attributes_ = -1;
  int color_code_ = 0;
  int applied_color_code_ = -1;
  bool updates_suspended_ = false;
  brel_render_list_chain render_list_;
  std::function<void()> refresh_handler_;
  std::function<void()> scroll_to_end_handler_;
};
