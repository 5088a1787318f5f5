/*
 * Connects the status records and the settings to the model, and the model to the painter. Each
 * record goes through the model, whose returned effect decides on showing, hiding and repainting.
 * Layout and drawing read the model's own part flags, while the record handlers get the settings
 * read afresh from the configuration.
 */
#include "panels/brel_status_display.h"

brel_status_display::brel_status_display(wxWindow *parent, const wxString &name, SConfig &config)
    : brel_status_display_base(parent, name), config_(config) {
  Bind(wxEVT_MOTION, &brel_status_display::on_mouse, this);
  Bind(wxEVT_ENTER_WINDOW, &brel_status_display::on_mouse, this);
  Bind(wxEVT_LEFT_DOWN, &brel_status_display::on_mouse, this);
  reset();
}

// The flags in model_.shown survive this, so the next apply_settings can show the panel again
// without a new layout.
void brel_status_display::reset() {
  model_.reset();
  Hide();
}

status_display_parts brel_status_display::settings() const {
  return {config_.get_hpbar_enable() != 0, config_.get_exp_display() != 0, config_.get_enemy_hpbar_enable() != 0};
}

void brel_status_display::apply_settings() {
  set_parts(settings());
  Show(model_.shown.any());
}

void brel_status_display::set_parts(const status_display_parts &parts) {
  if (model_.shown == parts) return;
  // Stored before the relayout is requested, because layout_changed takes the parts from the
  // model.
  model_.shown = parts;
  force_relayout();
}

// An unchanged visibility leaves the window as it is, shown or hidden.
void brel_status_display::apply(const status_record_effect &effect) {
  if (effect.visibility == panel_visibility::show) Show(true);
  if (effect.visibility == panel_visibility::hide) Show(false);
  if (effect.repaint) refresh();
}

void brel_status_display::on_hp(const char *payload) { apply(model_.apply_hp(payload)); }
void brel_status_display::on_xpp(const char *payload) { apply(model_.apply_xpp(payload, settings())); }
void brel_status_display::on_enemyhp(const char *payload) { apply(model_.apply_enemyhp(payload, settings())); }
void brel_status_display::on_ncombat() { apply(model_.clear_enemy(settings())); }

void brel_status_display::flash() {
  start_panel_flash(this);
  if (animation().changed()) refresh();
}

void brel_status_display::layout_changed(bool) {
  layout_status_display(geometry_, back_buffer().width(), back_buffer().height(), model_.shown, font());
  refresh();
}

void brel_status_display::render(brel_bitmap &bitmap) {
  status_display_look look;
  look.border_sides = border_sides();
  look.flashing = animation().active();
  look.flash_white = panel_flash_frame_white(animation());
  render_status_display(bitmap, model_, geometry_, font(), look);
}

// Repaints only when the step changes, not on each call; the result says whether the flash is
// still running.
bool brel_status_display::animation_callback(int elapsed_ms) {
  animation().advance(elapsed_ms);
  if (animation().changed()) refresh();
  return animation().active();
}

void brel_status_display::on_mouse(wxMouseEvent &event) {
  show_tooltip(status_display_tooltip(model_, geometry_, event.GetX(), event.GetY()));
  // Lets wxWidgets go on with its normal handling of the event.
  event.Skip();
}
