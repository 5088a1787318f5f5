/*
 * Draws the channel tabs and page buttons and turns left presses on them into calls on the channel
 * window. A tab owns a small page button as its child window and passes its own image state on to
 * it. Both kinds keep the channel's name rather than a pointer to it, and an empty name marks the
 * placeholder tab or the window's own page button.
 */
#include "panels/brel_channel_buttons.h"

#include "config/program_fonts.h"
#include "panels/brel_channel_window.h"
#include "panels/channel_pictures.h"
#include "panels/channel_window_layout.h"

namespace {

// Tabs and page buttons take only a left press; the image button's own
// press-and-release looks would hide the selected and unread marks.
template <class Button>
void bind_mouse(Button *button, void (Button::*handler)(wxMouseEvent &)) {
  // wxWidgets tries the most recently bound handler first, and the on_mouse methods do not call
  // Skip, so these events stop there and the base button does not act on them.
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN,
                    wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
    button->Bind(type, handler, button);
}

}  // namespace

brel_channel_paging_button::brel_channel_paging_button(wxWindow *parent, brel_button_host &host,
                                                       brel_channel_window &window, const std::string &channel)
    : brel_button(parent, wxID_ANY, host), window_(window), channel_(channel) {
  set_toggle_mode(true);
  bind_mouse(this, &brel_channel_paging_button::on_mouse);
  // Called here because a virtual call made in the base constructor would not reach this class's
  // override.
  build_images();
}

void brel_channel_paging_button::build_images() {
  brel_button_pictures pictures;
  build_channel_page_pictures(pictures, back_buffer().width(), back_buffer().height());
  set_images(std::move(pictures));
}

void brel_channel_paging_button::on_mouse(wxMouseEvent &event) {
  if (event.GetEventType() != wxEVT_LEFT_DOWN) return;
  if (!channel_.empty())
    window_.move_channel(channel_);
  else
    window_.toggle_page();
  // This button still exists at this point: moving a channel or switching pages lays out and hides
  // windows without destroying them.
  host().return_focus_after_click(this);
}

brel_channel_button::brel_channel_button(wxWindow *parent, brel_button_host &host, brel_channel_window &window,
                                         const std::string &channel)
    : brel_button(parent, wxID_ANY, host), window_(window), channel_(channel) {
  page_button_ = new brel_channel_paging_button(this, host, window, channel);
  // The placeholder has no channel that could move to the other page.
  if (channel.empty()) page_button_->Hide();
  bind_mouse(this, &brel_channel_button::on_mouse);
  set_label(channel.empty() ? "(no channel)" : channel.c_str());
}

void brel_channel_button::set_marks(bool selected, bool unread) {
  const int state = channel_tab_state(selected, unread);
  // The page button gets its state from here too, so comparing the tab's state is enough to skip a
  // needless repaint of both.
  if (state == image_state()) return;
  set_image_state(state);
  page_button_->set_image_state(state);
  refresh();
}

void brel_channel_button::build_images() {
  const brel_font *font = get_panel_font();
  if (!font) return;
  brel_button_pictures pictures;
  build_channel_tab_pictures(pictures, back_buffer().width(), back_buffer().height(), *font, label());
  set_images(std::move(pictures));
}

void brel_channel_button::layout_changed(bool back_buffer_recreated) {
  brel_button::layout_changed(back_buffer_recreated);
  // The page button is a child of the tab, so its rectangle is computed from a tab placed at 0, 0
  // rather than at the tab's position in the window.
  const channel_rect r = channel_window_layout::tab_page_button({0, 0, back_buffer().width(), back_buffer().height()});
  page_button_->set_geometry(r.x, r.y, r.width, r.height);
}

void brel_channel_button::on_mouse(wxMouseEvent &event) {
  // A press on the placeholder is swallowed here without selecting a channel or returning the
  // focus.
  if (event.GetEventType() != wxEVT_LEFT_DOWN || channel_.empty()) return;
  window_.select_channel(channel_);
  host().return_focus_after_click(this);
}
