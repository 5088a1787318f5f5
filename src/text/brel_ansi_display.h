// A text panel that understands ANSI colour escapes: a brel_textctrl, a
// vertical scroll bar and a two-pixel border. The interpreting, the render
// list and the colours live in brel_ansi_interpreter, scrolling and scroll
// lock in brel_ansi_display_scroll; this is the window.
#pragma once

#include <functional>
#include <memory>

#include "text/ansi_interpreter.h"
#include "text/brel_ansi_display_scroll.h"
#include "text/brel_embedded_window.h"
#include "text/brel_textctrl.h"

class wxScrollBar;
class brel_text_host;
class wxScrollEvent;

class brel_ansi_display : public brel_embedded_window {
 public:
  // A flashed border blinks for this many steps of this length.
  static constexpr int border_flash_steps = 16;
  static constexpr int border_flash_step_ms = 200;

  brel_ansi_display(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                    const wxString &name = "brel_ansi_display");
  ~brel_ansi_display() override;

  void receive_text(const char *bytes, int length) { interpreter_->receive_text(bytes, length); }
  void add_text(const char *text) { interpreter_->add_text(text); }
  void set_ansi_codes(int a, int b) { interpreter_->set_ansi_codes(a, b); }
  void reset_colors() { interpreter_->reset_colors(); }
  void force_color() { interpreter_->force_color(); }
  void clear_display() { interpreter_->clear_display(); }
  void suspend_updates() { interpreter_->suspend_updates(); }
  void resume_updates() { interpreter_->resume_updates(); }
  void rerender() { interpreter_->rerender(); }
  void set_wrap(bool on) { interpreter_->set_wrap(on); }
  void set_font(const brel_font *font);
  void debug_fill() { interpreter_->debug_fill(); }

  bool get_received_text() const { return interpreter_->received_text(); }
  void set_received_text(bool value) { interpreter_->set_received_text(value); }
  brel_ansi_interpreter &interpreter() { return *interpreter_; }
  brel_textctrl *text_control() const { return text_; }
  // The window that opens this display's links and knows the login.
  void set_text_host(brel_text_host *host);
  brel_text_host *text_host() const { return host_; }
  wxScrollBar *scroll_bar() const { return scroll_bar_; }

  // --- Scrolling and scroll lock ---
  void follow() { scroll_->follow(); }
  void lock() { scroll_->lock(); }
  bool is_following() const { return scroll_->is_following(); }
  void set_no_lock(bool on) { scroll_->set_no_lock(on); }
  void scroll_to_end() { scroll_->scroll_to_end(); }
  void scroll_by(int lines) { scroll_->scroll_by(lines); }
  void scroll_up(int lines) { scroll_->scroll_up(lines); }
  void scroll_down(int lines) { scroll_->scroll_down(lines); }
  void page_up() { scroll_->page_up(); }
  void page_down() { scroll_->page_down(); }
  void set_display_top_line(int top) { scroll_->set_display_top_line(top); }
  // The scroll bar's thumb moved to position; the keyboard focus then goes
  // back to the input line.
  void on_scrollbar(int position);
  void update_scrollbar();
  void set_scrollbar_shown(bool shown);
  int scrollbar_width() const;
  bool scrollbar_shown() const { return scrollbar_shown_; }
  brel_ansi_display_scroll &scroll_logic() { return *scroll_; }
  // Called whenever the display locks or unlocks (the status bar shows it).
  void set_lock_state_handler(std::function<void()> handler) { lock_state_handler_ = std::move(handler); }

  // --- Selection of the text control ---
  bool has_selection() const { return text_->has_selection(); }
  void clear_selection() { text_->clear_selection(); }

  // Blinks the border white and black for a few seconds.
  void flash_border();
  bool animation_callback(int elapsed_ms) override;

  void layout_changed(bool back_buffer_recreated) override;
  // The border; the text control covers the rest.
  void render(brel_bitmap &bitmap) override;

 protected:
  brel_textctrl *text_;
  wxScrollBar *scroll_bar_;
  bool scrollbar_shown_ = true;
  bool border_ = true;
  brel_text_host *host_ = nullptr;

 private:
  class scroll_host;

  void OnSetFocus(wxFocusEvent &event);
  void on_scroll_event(wxScrollEvent &event);
  void on_wheel(wxMouseEvent &event);

  std::unique_ptr<brel_ansi_interpreter> interpreter_;
  std::unique_ptr<scroll_host> scroll_host_;
  std::unique_ptr<brel_ansi_display_scroll> scroll_;
  std::function<void()> lock_state_handler_;

  wxDECLARE_EVENT_TABLE();
};
