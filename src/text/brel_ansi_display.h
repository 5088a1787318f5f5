// A text panel that understands ANSI colour escapes: a brel_textctrl, a
// vertical scroll bar and a two-pixel border. The interpreting, the render
// list and the colours live in brel_ansi_interpreter; this is the window.
#pragma once

#include <memory>

#include "text/ansi_interpreter.h"
#include "text/brel_embedded_window.h"
#include "text/brel_textctrl.h"

class wxScrollBar;

class brel_ansi_display : public brel_embedded_window {
 public:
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
  wxScrollBar *scroll_bar() const { return scroll_bar_; }

  // Returning to the newest text; the rest of scrolling builds on these.
  void follow();
  bool is_following() const { return following_; }
  void scroll_to_end();
  void update_scrollbar();
  int scrollbar_width() const;
  bool scrollbar_shown() const { return scrollbar_shown_; }

  void layout_changed(bool back_buffer_recreated) override;
  // The border; the text control covers the rest.
  void render(brel_bitmap &bitmap) override;

 protected:
  brel_textctrl *text_;
  wxScrollBar *scroll_bar_;
  bool scrollbar_shown_ = true;
  bool border_ = true;
  bool following_ = true;
  int top_line_ = 0;

 private:
  void OnSetFocus(wxFocusEvent &event);

  std::unique_ptr<brel_ansi_interpreter> interpreter_;

  wxDECLARE_EVENT_TABLE();
};
