// The scrollback text control as a window: a thin shell over
// brel_textctrl_model, which holds the text, the lines and the drawing, and
// brel_textctrl_mouse, which selects, copies and opens links.
#pragma once

#include <memory>

#include "text/brel_color_flash.h"
#include "text/brel_embedded_window.h"
#include "text/brel_textctrl_model.h"
#include "text/brel_textctrl_mouse.h"

class brel_ansi_display;
class brel_text_host;

class brel_textctrl : public brel_embedded_window {
 public:
  brel_textctrl(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size, long style = 0);
  ~brel_textctrl() override;

  brel_textctrl_model &model() { return model_; }
  brel_textctrl_mouse &mouse() { return *mouse_; }
  brel_ansi_display *owner() const { return owner_; }
  // The display whose scrolling the wheel and the buttons drive.
  void set_owner(brel_ansi_display *owner);

  void append_text(const char *text) { model_.append_text(text); }
  void clear_text() { model_.clear_text(); }
  void rewrap_all() { model_.rewrap_all(); }
  void set_colors(rgb_color text, rgb_color background) { model_.set_colors(text, background); }
  // Measures the font (and the compact mode option) and rewraps.
  void set_text_font(const brel_font *font);
  void set_wrap(bool on) { model_.set_wrap(on); }
  void set_top_anchored(bool on) { model_.set_top_anchored(on); }
  void set_scroll_locked(bool on) { model_.set_scroll_locked(on); }
  int get_last_line() const { return model_.last_line(); }
  bool get_top_anchored() const { return model_.top_anchored(); }
  int get_visible_line_count() const { return model_.get_visible_line_count(); }
  void set_scroll_position(int position) { model_.set_scroll_position(position); }
  int set_top_line(int top) { return model_.set_top_line(top); }
  void get_scroll_range(int *first, int *range_end, int *visible) const {
    model_.get_scroll_range(first, range_end, visible);
  }

  // Where links open (none until given).
  void set_text_host(brel_text_host *host) { host_ = host; }

  bool has_selection() const { return model_.selection().has_selection; }
  void clear_selection() { model_.clear_selection(); }
  void translate_xy_to_line_and_offset(int x, int y, int *line, int *offset) const;

  void layout_changed(bool back_buffer_recreated) override;
  void render(brel_bitmap &bitmap) override { model_.repaint_internal(bitmap); }
  bool animation_callback(int elapsed_ms) override;
  // Starts a colour flash of the background from a colorflash event's words.
  void parse_colorflash(const char *payload);
  const brel_color_flash &color_flash() const { return flash_; }

 private:
  class mouse_host;

  // Lists the control on the animation tick while older lines wait to be rewrapped.
  void rewrap_older_lines_later();

  void OnSetFocus(wxFocusEvent &event);
  void on_mouse(wxMouseEvent &event);
  void mouse_event_handler(wxMouseCaptureLostEvent &event);

  brel_textctrl_model model_;
  brel_color_flash flash_;
  std::unique_ptr<mouse_host> mouse_host_;
  std::unique_ptr<brel_textctrl_mouse> mouse_;
  brel_ansi_display *owner_ = nullptr;
  brel_text_host *host_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};
