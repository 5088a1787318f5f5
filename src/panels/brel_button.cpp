/*
 * Paints a button's pictures from its label and lit state, and sends a stored command when the
 * button is clicked. Changes to the label, lit state or back buffer all lead to build_images,
 * which hands a fresh set of pictures to the image button.
 */
#include "panels/brel_button.h"

#include "config/program_fonts.h"
#include "panels/button_records.h"

brel_button::brel_button(wxWindow *parent, wxWindowID id, brel_button_host &host)
    : brel_image_button(parent, id, host) {}

void brel_button::set_label(const char *label) {
  label_ = button_text(label);
  build_images();
}

void brel_button::set_lit(bool lit) {
  lit_ = lit;
  build_images();
}

void brel_button::build_images() {
  const brel_font *font = get_panel_font();
  // Without a panel font the previous pictures stay until a later rebuild.
  if (!font) return;
  brel_button_pictures pictures;
  build_button_pictures(pictures, back_buffer().width(), back_buffer().height(), *font, label_, lit_,
                        toggle_mode());
  set_images(std::move(pictures));
}

void brel_button::layout_changed(bool back_buffer_recreated) {
  // The pictures are painted at the back buffer's size, so a mere move needs no rebuild.
  if (back_buffer_recreated) build_images();
}

brel_command_button::brel_command_button(wxWindow *parent, wxWindowID id, brel_button_host &host)
    : brel_button(parent, id, host) {
  enable(false);
}

void brel_command_button::setup(const char *label, const char *command, bool enabled, command_origin origin) {
  set_label(label);
  command_ = button_text(command);
  origin_ = origin;
  enable(enabled);
}

void brel_command_button::clicked() {
  // A disabled button sends nothing, yet the click still returns the focus below.
  if (image_state() != IMAGE_STATE_DISABLED) host().send_command(command_.c_str(), true, origin_);
  host().return_focus_after_click(this);
}
