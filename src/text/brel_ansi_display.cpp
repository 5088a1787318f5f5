#include "text/brel_ansi_display.h"

#include <algorithm>
#include <wx/scrolbar.h>

#include "app/brel_mw.h"

wxBEGIN_EVENT_TABLE(brel_ansi_display, brel_embedded_window)
  EVT_SET_FOCUS(brel_ansi_display::OnSetFocus)
wxEND_EVENT_TABLE()

brel_ansi_display::brel_ansi_display(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                                     const wxString &name)
    : brel_embedded_window(parent, id, position, size, 0, name) {
  text_ = new brel_textctrl(this, wxID_ANY, wxPoint(2, 2), wxSize(std::max(size.GetWidth() - 4, 1),
                                                                 std::max(size.GetHeight() - 4, 1)));
  text_->set_owner(this);
  scroll_bar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                wxDefaultValidator, "scrollBar");
  interpreter_ = std::make_unique<brel_ansi_interpreter>(text_->model());
  interpreter_->set_refresh_handler([this] {
    refresh();
    text_->refresh();
  });
  interpreter_->set_scroll_to_end_handler([this] { scroll_to_end(); });
}

brel_ansi_display::~brel_ansi_display() = default;

void brel_ansi_display::set_font(const brel_font *font) {
  text_->set_text_font(font);
  force_color();
  update_scrollbar();
  refresh();
  text_->refresh();
}

void brel_ansi_display::follow() {
  if (following_) return;
  following_ = true;
  text_->set_scroll_locked(false);
  scroll_to_end();
  refresh();
  text_->refresh();
}

void brel_ansi_display::scroll_to_end() {
  int p = text_->get_last_line();
  if (text_->get_top_anchored()) p = p + 1 - text_->get_visible_line_count();
  top_line_ = p;
  text_->set_scroll_position(p);
  update_scrollbar();
}

void brel_ansi_display::update_scrollbar() {
  int first = 0, range_end = 0, visible = 0;
  text_->get_scroll_range(&first, &range_end, &visible);
  scroll_bar_->SetScrollbar(first - 1, visible, range_end, visible, true);
  scroll_bar_->SetScrollbar(first, visible, range_end, visible, true);
}

int brel_ansi_display::scrollbar_width() const { return scrollbar_shown_ ? scroll_bar_->GetSize().GetWidth() : 0; }

void brel_ansi_display::layout_changed(bool) {
  const int w = back_buffer().width(), h = back_buffer().height();
  const int s = scroll_bar_->GetSize().GetWidth();
  scroll_bar_->SetSize(w - s, 0, s, std::max(h, 1));
  const int shown_width = scrollbar_shown_ ? s : 0;
  const int b = border_ ? 2 : 0;
  follow();
  scroll_bar_->Show(scrollbar_shown_);
  text_->set_geometry(b, b, std::max(w - 2 * b - shown_width, 1), std::max(h - 2 * b, 1));
  update_scrollbar();
}

void brel_ansi_display::render(brel_bitmap &bitmap) {
  const int w = back_buffer().width() - scrollbar_width(), h = back_buffer().height();
  rgb_color inner = color_grey, outer = color_white;
  animation_state &flash = animation();
  if (border_ || flash.changed()) {
    if (flash.active()) {
      inner = outer = (flash.remaining_steps % 2 == 1) ? color_white : color_black;
    } else if (!following_) {
      inner = rgb_color(192, 0, 0);
      outer = color_red;
    }
  }
  bitmap.DrawLine(1, 1, w - 1, 1, inner);
  bitmap.DrawLine(1, 1, 1, h - 1, inner);
  bitmap.DrawLine(1, h - 2, w - 1, h - 2, inner);
  bitmap.DrawLine(w - 2, 1, w - 2, h - 1, inner);
  bitmap.DrawLine(0, 0, w, 0, outer);
  bitmap.DrawLine(0, 0, 0, h, outer);
  bitmap.DrawLine(0, h - 1, w, h - 1, outer);
  bitmap.DrawLine(w - 1, 0, w - 1, h, outer);
}

void brel_ansi_display::OnSetFocus(wxFocusEvent &) { transfer_focus_main(this); }
