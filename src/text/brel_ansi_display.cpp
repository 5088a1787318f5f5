/*
 * Joins a text control's model to two pieces of logic: the interpreter writes received text into
 * it, and the scrolling logic moves the view over it. Both report back to this window, the
 * interpreter through two handlers and the scrolling logic through scroll_host, which redraw, move
 * the bar or pass on a lock change. Scroll bar and wheel events go the other way, into the
 * scrolling logic. The constructor has to build the parts in dependency order, since the logic
 * objects keep references to the model and the host.
 */
#include "text/brel_ansi_display.h"

#include <algorithm>
#include <wx/scrolbar.h>

#include "text/brel_focus_home.h"
#include "text/brel_ansi_display_border.h"

// What the scrolling logic asks of the window.
class brel_ansi_display::scroll_host : public brel_display_scroll_host {
 public:
  explicit scroll_host(brel_ansi_display &display) : display_(display) {}
  void refresh_display() override {
    display_.refresh();
    display_.text_->refresh();
  }
  void update_scrollbar() override { display_.update_scrollbar(); }
  void lock_state_changed() override {
    // The handler is optional; a display without one locks and unlocks silently.
    if (display_.lock_state_handler_) display_.lock_state_handler_();
  }

 private:
  brel_ansi_display &display_;
};

wxBEGIN_EVENT_TABLE(brel_ansi_display, brel_embedded_window)
  EVT_SET_FOCUS(brel_ansi_display::OnSetFocus)
  EVT_MOUSEWHEEL(brel_ansi_display::on_wheel)
wxEND_EVENT_TABLE()

brel_ansi_display::brel_ansi_display(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                                     const wxString &name)
    : brel_embedded_window(parent, id, position, size, 0, name) {
  // Leaves the two-pixel border free on each side, so a 100 pixel wide display gets a 96 pixel
  // control. Tiny sizes are raised to 1.
  text_ = new brel_textctrl(this, wxID_ANY, wxPoint(2, 2), wxSize(std::max(size.GetWidth() - 4, 1),
                                                                 std::max(size.GetHeight() - 4, 1)));
  scroll_bar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                wxDefaultValidator, "scrollBar");
  // Must exist before scroll_, which is handed a reference to it. The members are declared in the
  // same order, so scroll_ is also destroyed first.
  scroll_host_ = std::make_unique<scroll_host>(*this);
  scroll_ = std::make_unique<brel_ansi_display_scroll>(text_->model(), *scroll_host_);
  text_->set_owner(this);
  interpreter_ = std::make_unique<brel_ansi_interpreter>(text_->model());
  interpreter_->set_refresh_handler([this] {
    refresh();
    text_->refresh();
  });
  // Goes through the scrolling logic rather than straight to the control, so that its top line and
  // the scroll bar move along.
  interpreter_->set_scroll_to_end_handler([this] { scroll_to_end(); });
  for (const auto &type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                 wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                                 wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
    scroll_bar_->Bind(type, &brel_ansi_display::on_scroll_event, this);
  }
  // A turn over the scroll bar scrolls like one over the border.
  scroll_bar_->Bind(wxEVT_MOUSEWHEEL, &brel_ansi_display::on_wheel, this);
}

void brel_ansi_display::set_text_host(brel_text_host *host) {
  host_ = host;
  text_->set_text_host(host);
}

brel_ansi_display::~brel_ansi_display() {
  // The text control (a child) outlives this object's members; unhook it first.
  text_->set_owner(nullptr);
}

void brel_ansi_display::set_font(const brel_font *font) {
  text_->set_text_font(font);
  force_color();
  update_scrollbar();
  refresh();
  text_->refresh();
}

void brel_ansi_display::on_scrollbar(int position) {
  scroll_->on_scrollbar(position);
  transfer_focus_main(this);
}

void brel_ansi_display::on_scroll_event(wxScrollEvent &event) { on_scrollbar(event.GetPosition()); }

void brel_ansi_display::on_wheel(wxMouseEvent &event) {
  // Sideways turns are dropped here, before they can reach the notch count of the vertical wheel.
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
  scroll_->on_wheel(event.GetWheelRotation(), event.GetWheelDelta());
}

void brel_ansi_display::update_scrollbar() {
  const brel_scrollbar_settings s = scroll_->scrollbar_settings();
  // Most chunks leave the bar as it is; setting it costs a repaint.
  if (scroll_bar_->GetThumbPosition() == s.position && scroll_bar_->GetThumbSize() == s.thumb &&
      scroll_bar_->GetRange() == s.range && scroll_bar_->GetPageSize() == s.page)
    return;
  // Set twice so the bar repaints even when only the range moved.
  scroll_bar_->SetScrollbar(s.position - 1, s.thumb, s.range, s.page, true);
  scroll_bar_->SetScrollbar(s.position, s.thumb, s.range, s.page, true);
}

void brel_ansi_display::set_scrollbar_shown(bool shown) {
  if (shown == scrollbar_shown_) return;
  scrollbar_shown_ = shown;
  // The text control's width depends on whether the bar is shown, so the layout is worked out
  // again even though the window keeps its size.
  force_relayout();
}

int brel_ansi_display::scrollbar_width() const { return scrollbar_shown_ ? scroll_bar_->GetSize().GetWidth() : 0; }

void brel_ansi_display::flash_border() {
  // 16 steps of 200 ms make the flash last 3.2 seconds; a flash already running starts over.
  animation().restart(border_flash_steps, border_flash_step_ms);
  start_animation(this);
  if (animation().changed()) refresh();
}

bool brel_ansi_display::animation_callback(int elapsed_ms) {
  animation().advance(elapsed_ms);
  if (animation().changed()) {
    refresh();
    update_scrollbar();
  }
  // True while steps remain, so the result turns false once the flash has run out.
  return animation().active();
}

// Places the bar at the right edge and gives the text control what is left inside the border. With
// a width of 300, a 15 pixel bar and the border on, the text starts at 2 and is 300 - 4 - 15 = 281
// wide.
void brel_ansi_display::layout_changed(bool) {
  const int w = back_buffer().width(), h = back_buffer().height();
  const int s = scroll_bar_->GetSize().GetWidth();
  scroll_bar_->SetSize(w - s, 0, s, std::max(h, 1));
  const int shown_width = scrollbar_shown_ ? s : 0;
  const int b = border_ ? 2 : 0;
  // A new layout ends a scroll lock and returns to the newest text; a display that already follows
  // is not touched.
  follow();
  scroll_bar_->Show(scrollbar_shown_);
  text_->set_geometry(b, b, std::max(w - 2 * b - shown_width, 1), std::max(h - 2 * b, 1));
  // Comes after the control has its new geometry, because the bar's thumb and page are the number
  // of visible lines.
  update_scrollbar();
}

void brel_ansi_display::render(brel_bitmap &bitmap) {
  // The frame stops short of a shown scroll bar, matching the width that layout_changed leaves for
  // the text control.
  paint_display_border(bitmap, back_buffer().width() - scrollbar_width(), back_buffer().height(), border_,
                       is_following(), animation());
}

void brel_ansi_display::OnSetFocus(wxFocusEvent &) { transfer_focus_main(this); }
