/*
 * Connects the map model to the two windows that show it. Incoming records change the model first,
 * then refresh the window that depends on them: this one for title and frame, the child renderer
 * for map and compass. The animation callback advances both the model and the frame flash and asks
 * for repaints as they change. A size change passes through the model, the panel and the renderer
 * before the host is told.
 */
#include "automap/brel_automap_display.h"

#include "automap/automap_view.h"
#include "automap/brel_automap_renderer.h"
#include "config/program_fonts.h"
#include "config/themes.h"

brel_automap_display::brel_automap_display(wxWindow *parent, const wxString &name, brel_automap_host &host,
                                           int cell_size)
    : brel_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), wxBORDER_NONE, name),
      host_(host),
      model_(cell_size) {
  // Must exist before update_size(), which sets its geometry.
  renderer_ = new brel_automap_renderer(this, name + " renderer", model_, host);
  update_size();
  start_animation(this);
}

void brel_automap_display::update_size() {
  const int V = model_.view_size();
  // The extra pixels are the frame and title: one column on each side, 22 rows above the view and
  // one below. Cell size 11 gives a view of 201 and a panel of 203 by 224.
  set_client_size(V + 2, V + 23);
  renderer_->set_geometry(1, 22, V, V);
  refresh();
}

void brel_automap_display::walkfail(const char *payload) {
  // A bad payload or a map already in motion starts no bump, and then the host is not called
  // either.
  if (model_.bump(payload)) host_.automap_wall_bump();
}

void brel_automap_display::set_area_name(const char *name) {
  model_.set_area_name(name);
  refresh();
}

void brel_automap_display::set_combat(bool on) {
  model_.set_combat(on);
  refresh();
}

void brel_automap_display::set_exits_mask(int mask) {
  model_.set_exits_mask(mask);
  renderer_->refresh();
}

void brel_automap_display::reset() {
  model_.reset();
  refresh();
  renderer_->refresh();
}

void brel_automap_display::apply_cell_size(int cell_size) {
  model_.set_cell_size(cell_size);
  update_size();
  renderer_->refresh();
}

void brel_automap_display::set_size_preset(int cell_size) {
  apply_cell_size(cell_size);
  // Reports the size the model settled on, not the one requested: asking for 43 stores 41.
  host_.automap_size_changed(model_.cell_size());
}

void brel_automap_display::increase_size() { set_size_preset(model_.cell_size() + 2); }
void brel_automap_display::decrease_size() { set_size_preset(model_.cell_size() - 2); }

void brel_automap_display::flash() {
  animation().restart(panel_flash_steps, panel_flash_step_ms);
  start_animation(this);
  if (animation().changed()) refresh();
}

void brel_automap_display::render(brel_bitmap &bitmap) {
  automap_title_options o;
  o.connected = host_.automap_connected();
  o.combat = model_.combat();
  o.area_name = model_.area_name();
  // Without a theme the frame keeps the white default of the options.
  if (const brel_button_theme *theme = current_button_theme()) o.frame = theme->color[0];
  o.flashing = animation().active();
  o.flash_white = panel_flash_frame_white(animation());
  o.font = get_panel_font();
  render_automap_display(bitmap, o);
}

bool brel_automap_display::animation_callback(int elapsed_ms) {
  // animation_step() has to stay the first operand: behind picture_stale() it would be skipped
  // while the picture is stale, and the slide would stall.
  if (model_.animation_step() || model_.picture_stale()) renderer_->refresh();
  if (animation().changed()) refresh();
  if (animation().active()) animation().advance(elapsed_ms);
  return true;
}
