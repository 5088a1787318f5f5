#include "text/brel_textctrl.h"

#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "text/brel_ansi_display.h"
#include "text/brel_clipboard.h"
#include "text/brel_focus_home.h"
#include "text/brel_text_host.h"
#include "text/brel_textctrl_selection.h"

// The window services the mouse handling asks for.
class brel_textctrl::mouse_host : public brel_textctrl_mouse_host {
 public:
  explicit mouse_host(brel_textctrl &control) : control_(control) {}
  bool url_hotlinking() override { return SConfig::instance().get_url_hotlinking() != 0; }
  void open_url(const std::string &url) override {
    // Opened on the main window's next tick, never from inside the click.
    if (control_.host_) control_.host_->open_url(url.c_str());
  }
  void set_clipboard_text(const std::string &text) override { set_clipboard_data(text); }
  void capture_mouse() override {
    if (!control_.HasCapture()) control_.CaptureMouse();
  }
  void release_mouse() override {
    if (control_.HasCapture()) control_.ReleaseMouse();
  }
  void start_animation() override { ::start_animation(&control_); }

 private:
  brel_textctrl &control_;
};

wxBEGIN_EVENT_TABLE(brel_textctrl, brel_embedded_window)
  EVT_SET_FOCUS(brel_textctrl::OnSetFocus)
  EVT_MOUSE_EVENTS(brel_textctrl::on_mouse)
  EVT_MOUSE_CAPTURE_LOST(brel_textctrl::mouse_event_handler)
wxEND_EVENT_TABLE()

brel_textctrl::brel_textctrl(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                             long style)
    : brel_embedded_window(parent, id, position, size, style, "brel_textctrl"),
      mouse_host_(std::make_unique<mouse_host>(*this)),
      mouse_(std::make_unique<brel_textctrl_mouse>(model_, animation(), *mouse_host_)) {
  model_.set_refresh_handler([this] { refresh(); });
  model_.set_client_size(back_buffer().width(), back_buffer().height());
  set_text_font(get_main_font());
}

brel_textctrl::~brel_textctrl() {
  if (HasCapture()) ReleaseMouse();
}

void brel_textctrl::set_owner(brel_ansi_display *owner) {
  owner_ = owner;
  mouse_->set_owner(owner ? &owner->scroll_logic() : nullptr);
}

void brel_textctrl::set_text_font(const brel_font *font) {
  model_.set_compact_mode(SConfig::instance().get_compact_mode() != 0);
  model_.set_text_font(font);
  rewrap_older_lines_later();
}

void brel_textctrl::translate_xy_to_line_and_offset(int x, int y, int *line, int *offset) const {
  ::translate_xy_to_line_and_offset(model_, x, y, line, offset);
}

void brel_textctrl::layout_changed(bool) {
  model_.set_client_size(back_buffer().width(), back_buffer().height());
  rewrap_older_lines_later();
  refresh();
}

void brel_textctrl::rewrap_older_lines_later() {
  if (model_.rewrap_pending()) start_animation(this);
}

// The colour flash, drag scrolling and the rewrap of older lines run here.
bool brel_textctrl::animation_callback(int elapsed_ms) {
  animation().advance(elapsed_ms);
  if (!flash_.empty()) model_.set_background(flash_.step(model_.base_background()));
  mouse_->autoscroll_step();
  if (animation().changed()) refresh();
  if (model_.rewrap_pending()) {
    // A few milliseconds a tick: the window keeps up with the server while
    // the older lines come back in the background.
    constexpr int rewrap_budget_ms = 4;
    if (!model_.continue_rewrap(rewrap_budget_ms)) {
      refresh();
      if (owner_) owner_->update_scrollbar();
    }
  }
  // A flash keeps the control listed even if drag scrolling restarted the steps shorter.
  return animation().active() || !flash_.empty() || model_.rewrap_pending();
}

void brel_textctrl::parse_colorflash(const char *payload) {
  const int total = flash_.parse(payload);
  if (total <= 0) return;
  model_.set_background(flash_.step(model_.base_background()));
  constexpr int flash_step_ms = 15;
  if (animation().remaining_steps < total) animation().restart(total, flash_step_ms);
  start_animation(this);
  if (animation().changed()) refresh();
}

void brel_textctrl::on_mouse(wxMouseEvent &event) {
  brel_mouse_input input;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
    input.kind = brel_mouse_input::left_press;
    if (owner_) set_last_pressed_display(owner_);
  } else if (type == wxEVT_LEFT_UP) {
    input.kind = brel_mouse_input::left_release;
  } else if (type == wxEVT_MOTION) {
    input.kind = brel_mouse_input::motion;
  } else if (type == wxEVT_MOUSEWHEEL) {
    // Sideways turns do not scroll a text display.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    input.kind = brel_mouse_input::wheel;
    input.wheel_rotation = event.GetWheelRotation();
    input.wheel_delta = event.GetWheelDelta();
  }
  input.x = event.GetX();
  input.y = event.GetY();
  input.left_down = event.LeftIsDown();
  input.right_or_middle_down = event.RightIsDown() || event.MiddleIsDown();
  mouse_->on_mouse(input);
}

void brel_textctrl::mouse_event_handler(wxMouseCaptureLostEvent &) { mouse_->mouse_event_handler(); }

void brel_textctrl::OnSetFocus(wxFocusEvent &) { transfer_focus_main(this); }
