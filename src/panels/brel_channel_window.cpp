/*
 * Shows diverted channel text in one display per channel and keeps the tabs in step with a model
 * that decides which channels exist, which is active and which page is showing. The model asks
 * this window to create a view for a channel and then owns it; the view holds the tab and display.
 * User actions change the model first, then relayout places the windows where needed, and
 * set_visible shows or hides them and updates the marks. Incoming text goes through the model to a
 * view.
 */
#include "panels/brel_channel_window.h"

#include <wx/weakref.h>

#include "config/program_fonts.h"
#include "panels/brel_channel_buttons.h"
#include "panels/brel_channel_display.h"
#include "panels/channel_window_layout.h"
#include "text/brel_ansi_display.h"

namespace {

void redraw(brel_ansi_display *display) {
  display->update_scrollbar();
  display->text_control()->refresh();
  display->refresh();
}

}  // namespace

// A channel's tab and display, destroyed with the channel (unless the frame
// already destroyed them with its other children).
class brel_channel_window::view : public channel_view {
 public:
  // Both windows are created hidden as children of the outer parent; the next set_visible decides
  // whether they appear.
  view(brel_channel_window &window, const std::string &name, bool all) {
    wxWindow *parent = window.parent();
    tab = new brel_channel_button(parent, window.host_, window, name);
    tab->Hide();
    display = new brel_channel_display(parent, wxString::FromUTF8(name));
    display->Hide();
    // The weak references turn null when wxWidgets destroys the windows, which lets the destructor
    // tell whether they still exist.
    tab_ref = tab;
    display_ref = display;
    display->set_text_host(window.text_host_);
    // Until set_font has been called, font_ is null and the main font is used, so a channel
    // created later matches the existing ones.
    display->set_font(window.font_ ? window.font_ : get_main_font());
    const wxString tip = all ? wxString("Display of all channels combined.")
                             : wxString::Format("Tabbed display for channel '%s'.", wxString::FromUTF8(name));
    tab->SetToolTip(tip);
    display->SetToolTip(tip);
    display->add_text(all ? " \nTabbed display for all channels combined.\n"
                          : (" \nTabbed display for channel '" + name + "'\n").c_str());
  }
  ~view() override {
    if (tab_ref) tab_ref->Destroy();
    if (display_ref) display_ref->Destroy();
  }
  void receive_text(const char *bytes, int length) override { display->receive_text(bytes, length); }
  // Just notes the change; display_socket_data applies the marks once the model has finished with
  // the text, so several changes in one call cost one update.
  void tab_changed() override { marks_changed = true; }

  brel_channel_button *tab;
  brel_channel_display *display;
  bool marks_changed = false;
  wxWeakRef<brel_channel_button> tab_ref;
  wxWeakRef<brel_channel_display> display_ref;
};

// The model receives this object as its view factory. It is declared after host_, text_host_ and
// font_, so those members are already set when the model is constructed.
brel_channel_window::brel_channel_window(wxWindow *parent, brel_button_host &host, brel_text_host *text_host)
    : brel_transparent_window(parent), host_(host), text_host_(text_host), model_(*this) {
  no_channel_button_ = new brel_channel_button(parent, host, *this, std::string());
  // The placeholder is drawn as the selected tab because it stands alone on an empty page.
  no_channel_button_->set_marks(true, false);
  no_channel_button_->SetToolTip(
      "There are no channels to display yet. When there are,\nuse the buttons here to switch between channels.");
  blank_display_ = new brel_ansi_display(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), "Blank Channel Tab");
  blank_display_->set_font(get_main_font());
  blank_display_->add_text(" \n(Tabbed channel window - messages from other players will appear here.)\n");
  blank_display_->SetToolTip("There are no channels to display yet. When\nthere are, they will be displayed here.");
  page_button_ = new brel_channel_paging_button(parent, host, *this, std::string());
}

brel_channel_window::~brel_channel_window() = default;

std::unique_ptr<channel_view> brel_channel_window::create_channel_view(const std::string &name, bool all) {
  return std::make_unique<view>(*this, name, all);
}

brel_channel_window::view *brel_channel_window::view_of(const channel_entry *channel) const {
  // The cast holds because create_channel_view is this window's sole source of views, and it makes
  // this type. A null channel gives a null view.
  return channel ? static_cast<view *>(channel->view.get()) : nullptr;
}

void brel_channel_window::divert_channel(const char *name) {
  // A null name is passed on as an empty one. When the model returns true, the tabs are placed
  // again, and set_visible is called with the current visibility just to apply the new state.
  if (model_.divert_channel(name ? name : "")) {
    relayout();
    set_visible(visible());
  }
}

void brel_channel_window::clear_divert_channel() { model_.clear_divert_channel(); }

void brel_channel_window::display_socket_data(const char *bytes, int length) {
  model_.display_socket_data(bytes, length);
  for (const auto &c : model_.channels()) {
    view *v = view_of(c.get());
    if (!v->marks_changed) continue;
    // Cleared before the marks are applied, so the next call skips this tab unless the model
    // reports another change.
    v->marks_changed = false;
    v->tab->set_marks(c.get() == model_.active(), c->unread);
  }
}

void brel_channel_window::clear_received_flags() {
  for (const auto &c : model_.channels()) view_of(c.get())->display->set_received_text(false);
}

void brel_channel_window::refresh_received() {
  for (const auto &c : model_.channels()) {
    brel_channel_display *d = view_of(c.get())->display;
    // Displays without new text since clear_received_flags are skipped, which spares hidden and
    // idle channels a redraw.
    if (d->get_received_text()) redraw(d);
  }
}

void brel_channel_window::select_channel(const std::string &name) {
  // Selecting leaves the tabs where they are, so no relayout is needed.
  if (model_.select_channel(name)) set_visible(visible());
}

void brel_channel_window::toggle_page() {
  // The order matters: relayout places the tabs of the model's current page, so the page must
  // change first, and showing the tabs last keeps them from appearing at old positions.
  model_.toggle_page();
  page_button_->set_image_state(model_.page());
  relayout();
  set_visible(visible());
}

void brel_channel_window::move_channel(const std::string &name) {
  model_.move_to_other_page(model_.find(name));
  relayout();
  set_visible(visible());
}

void brel_channel_window::clear_channels() {
  model_.clear_channels();
  relayout();
  set_visible(visible());
}

void brel_channel_window::set_font(const brel_font *font) {
  // The pointer is kept for channels created later, so the font must outlive this window or be
  // replaced by another call.
  font_ = font;
  for (const auto &c : model_.channels()) view_of(c.get())->display->set_font(font);
  blank_display_->set_font(font);
}

brel_ansi_display *brel_channel_window::active_display() const {
  const view *v = view_of(model_.active());
  // Falls back to the blank display, so callers such as active_follow_or_lock need no null check.
  return v ? v->display : blank_display_;
}

bool brel_channel_window::active_is_following() const { return active_display()->is_following(); }

void brel_channel_window::active_follow_or_lock(bool follow) {
  if (follow)
    active_display()->follow();
  else
    active_display()->lock();
}

void brel_channel_window::active_clear_selection() { active_display()->clear_selection(); }

brel_channel_button *brel_channel_window::tab(const std::string &name) const {
  const view *v = view_of(model_.find(name));
  return v ? v->tab : nullptr;
}

brel_channel_display *brel_channel_window::display(const std::string &name) const {
  const view *v = view_of(model_.find(name));
  return v ? v->display : nullptr;
}

void brel_channel_window::set_visible(bool shown) {
  // The active channel is settled before anything is shown, since the loop below compares channels
  // against it. Catching up follows set_shown and precedes the loop, so the tabs take the unread
  // flags as they stand afterwards.
  model_.settle_active();
  model_.set_shown(shown);
  if (channel_entry *caught_up = model_.catch_up()) redraw(view_of(caught_up)->display);
  for (const auto &c : model_.channels()) {
    view *v = view_of(c.get());
    const bool on_page = c->page == model_.page();
    const bool active = c.get() == model_.active();
    // A display needs three things to appear: the window is shown, its channel is on the current
    // page, and that channel is active. A tab needs just the first two.
    v->display->Show(shown && on_page && active);
    v->tab->set_marks(active, c->unread);
    v->tab->Show(shown && on_page);
    // The marks were applied just above, so a pending change is settled as well.
    v->marks_changed = false;
  }
  // This tests the current page, so the placeholders also appear when channels exist but sit on
  // the other page.
  const bool empty_page = model_.current_page_channels().empty();
  no_channel_button_->Show(shown && empty_page);
  blank_display_->Show(shown && empty_page);
  page_button_->Show(shown);
}

void brel_channel_window::relayout() {
  const brel_font *font = get_panel_font();
  // The tab size is derived from the extent of 18 digits; without a panel font, 162 by 12 stands
  // in, which is 9 pixels per digit.
  int tw = 162, th = 12;
  if (font) font->GetTextExtent("123456789012345678", &tw, &th);
  const auto page = model_.current_page_channels();
  const channel_window_layout l = layout_channel_window(x(), y(), width(), height(), tw, th, (int)page.size());
  page_button_->set_geometry(l.page_button.x, l.page_button.y, l.page_button.width, l.page_button.height);
  const channel_rect &p = l.placeholder_tab, &d = l.display;
  no_channel_button_->set_geometry(p.x, p.y, p.width, p.height);
  blank_display_->set_geometry(d.x, d.y, d.width, d.height);
  // The displays share one rectangle, including those on the other page, because set_visible shows
  // no more than one of them.
  for (const auto &c : model_.channels()) view_of(c.get())->display->set_geometry(d.x, d.y, d.width, d.height);
  for (size_t i = 0; i < page.size(); i++) {
    view *v = view_of(page[i]);
    const channel_rect &t = l.tabs[i];
    v->tab->set_geometry(t.x, t.y, t.width, t.height);
    // Only a tab on the row just above the display opens its border.
    const bool last_row = (int)i / l.per_row == l.rows - 1;
    // With 4 tabs per row and 2 rows, index 5 is in row 5 / 4 = 1, the last, while index 3 is in
    // row 0. The gap is relative to the display: a tab at x 110, 80 wide, over a display at x 10
    // gives 100 to 180.
    if (last_row)
      v->display->set_owner_gap(t.x - d.x, t.x - d.x + t.width);
    else
      v->display->set_owner_gap(0, 1);
  }
}

void brel_channel_window::theme_changed() {
  for (const auto &c : model_.channels()) {
    view *v = view_of(c.get());
    v->tab->build_images();
    // The page button keeps pictures of its own, which rebuilding the tab does not touch.
    v->tab->page_button()->build_images();
    v->tab->refresh();
  }
  no_channel_button_->build_images();
  page_button_->build_images();
}
