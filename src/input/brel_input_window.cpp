#include "input/brel_input_window.h"

#include "input/input_panel_paint.h"

brel_input_window::brel_input_window(wxWindow *parent, const wxString &name, brel_command_target &target,
                                     SConfig &config)
    : brel_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 24), 0, name + " input window") {
  line_edit_ = new brel_line_edit(this, target, config);
  layout_changed(true);
}

void brel_input_window::layout_changed(bool) {
  const input_edit_rect r = layout_input_edit(back_buffer().width(), back_buffer().height());
  line_edit_->SetSize(r.x, r.y, r.width, r.height);
  refresh();
}

void brel_input_window::render(brel_bitmap &bitmap) {
  render_input_panel(bitmap, animation().active(), panel_flash_frame_white(animation()));
}

bool brel_input_window::animation_callback(int elapsed_ms) {
  animation().advance(elapsed_ms);
  if (animation().changed()) refresh();
  return animation().active();
}

void brel_input_window::flash_input_window() {
  start_panel_flash(this);
  refresh();
}
