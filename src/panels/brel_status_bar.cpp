/*
 * Routes server records, ping samples and settings into the status bar model and the embedded sky
 * bar, then asks for a repaint. The layout step computes one geometry that both painting and mouse
 * hit-testing use, so what is drawn and what reacts to the pointer agree. The scroll lock is
 * reached through callbacks supplied from outside.
 */
#include "panels/brel_status_bar.h"

#include "panels/brel_sky_bar.h"
#include "panels/brel_status_icons.h"

brel_status_bar::brel_status_bar(wxWindow *parent, const wxString &name, SConfig &config)
    : brel_status_display_base(parent, name), config_(config) {
  sky_bar_ = new brel_sky_bar(this);
  load_status_icons();
  Bind(wxEVT_MOTION, &brel_status_bar::on_mouse, this);
  Bind(wxEVT_ENTER_WINDOW, &brel_status_bar::on_mouse, this);
  Bind(wxEVT_LEFT_DOWN, &brel_status_bar::on_mouse, this);
  // Comes last because reset() already uses the sky bar created above.
  reset();
}

void brel_status_bar::reset() {
  model_.reset();
  // The bar stays hidden after a reset until apply_settings() shows it.
  Hide();
  sky_bar_->Show(config_.get_sky_bar() != 0);
  refresh();
}

void brel_status_bar::apply_settings() {
  Show(config_.get_status_bar() != 0);
  sky_bar_->Show(config_.get_sky_bar() != 0);
}

void brel_status_bar::add_ping_sample(int milliseconds) {
  model_.add_ping_sample(milliseconds);
  refresh();
}

void brel_status_bar::update_sky_display(const char *payload) {
  skystate_record record;
  // A record that fails to parse leaves the time text and the sky bar as they were.
  if (!parse_skystate(payload, record)) return;
  model_.apply_skystate(record);
  sky_bar_->update(record.outdoors, record.sky_visible, record.overcast, record.terrain, record.minute);
  refresh();
}

void brel_status_bar::set_icons(const char *payload) {
  model_.set_icons(payload);
  refresh();
}

void brel_status_bar::layout_changed(bool) {
  geometry_ = layout_status_bar(back_buffer().width(), back_buffer().height(), font());
  sky_bar_->set_geometry(geometry_.sky_x, geometry_.sky_y, geometry_.sky_width, geometry_.sky_height);
  refresh();
}

void brel_status_bar::render(brel_bitmap &bitmap) {
  render_status_bar(bitmap, model_, geometry_, font(), status_icon_images(), scroll_locked(), border_sides());
}

void brel_status_bar::on_mouse(wxMouseEvent &event) {
  const status_bar_pointer at =
      status_bar_at(model_, geometry_, event.GetX(), scroll_locked(), event.GetEventType() == wxEVT_LEFT_DOWN);
  // The callback is empty until set_scroll_lock() supplies one, and calling an empty std::function
  // throws.
  if (at.click == status_bar_click::unlock && scroll_lock_.unlock) {
    scroll_lock_.unlock();
    refresh();
  }
  if (at.tooltip) show_tooltip(at.tooltip);
  event.Skip();
}
