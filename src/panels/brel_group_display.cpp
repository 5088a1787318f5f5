/*
 * Puts the group model on screen. A record or a font change goes into the model first,
 * resize_to_rows then fits the panel to the height the model asks for, and render and the tooltip
 * read the same model back.
 */
#include "panels/brel_group_display.h"

#include "config/themes.h"
#include "text/brel_focus_home.h"

brel_group_display::brel_group_display(wxWindow *parent, const wxString &name, SConfig &config)
    : brel_status_display_base(parent, name), config_(config) {
  for (auto type : {wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP,
                    wxEVT_RIGHT_DOWN, wxEVT_MOUSEWHEEL})
    Bind(type, &brel_group_display::on_mouse, this);
  Bind(wxEVT_SET_FOCUS, &brel_group_display::on_focus, this);
  clear_members();
  // Replaces the model's default row heights with measured ones and sizes the still empty panel.
  font_changed();
}

bool brel_group_display::update(const char *payload) {
  // A false result covers both a record without members and an unchanged height, so it does not
  // tell whether the panel is showing.
  if (!model_.update(payload)) {
    Hide();
    return false;
  }
  const bool changed = resize_to_rows();
  Show(config_.current() && config_.get_group_status_display() != 0);
  refresh();
  return changed;
}

void brel_group_display::clear_members() {
  Hide();
  model_.clear();
}

void brel_group_display::font_changed() {
  int width = 0, height = 0;
  font().GetTextExtent("Abcdefg", &width, &height);
  model_.set_text_height(height);
  resize_to_rows();
  refresh();
}

void brel_group_display::set_placement(int placement) {
  if (placement == placement_) return;
  placement_ = placement;
  refresh();
}

bool brel_group_display::resize_to_rows() {
  const wxPoint position = GetPosition();
  const wxSize size = GetClientSize();
  const int wanted = model_.required_height();
  if (wanted == size.GetHeight()) return false;
  // Left Bottom keeps the bottom edge where it is.
  int top = position.y;
  // A panel at top 300 that grows from 100 to 140 pixels moves to 300 + 100 - 140 = 260, and its
  // bottom stays at 400.
  if (config_.current() && config_.get_current_layout() == 2) top = position.y + size.GetHeight() - wanted;
  set_geometry(position.x, top, size.GetWidth(), wanted);
  return true;
}

void brel_group_display::render(brel_bitmap &bitmap) {
  group_display_look look;
  look.style = config_.current() ? config_.get_group_status_display() : GROUP_STYLE_HORIZONTAL;
  look.inverted = config_.current() && config_.get_group_status_inverted_bars() != 0;
  look.placement = placement_;
  look.frame = button_theme_color(1);
  render_group_display(bitmap, model_, font(), look);
}

void brel_group_display::on_mouse(wxMouseEvent &event) {
  show_tooltip(group_display_tooltip(model_, event.GetY()).c_str());
  event.Skip();
}

void brel_group_display::on_focus(wxFocusEvent &event) {
  // The event goes on to default handling only when the focus could not be passed to the main
  // window.
  if (!transfer_focus_main(this)) event.Skip();
}
