/*
 * Keeps the text, the broken label and the pictures of a function-key button in step. Changes flow
 * one way: the label text feeds break_label, its lines_ feed build_images, and the finished
 * picture set goes to the base class. Clicks arrive from the base class and end at the host.
 */
#include "panels/brel_fkey_button.h"

#include <cstdio>

#include "config/program_fonts.h"
#include "panels/button_records.h"

namespace {
constexpr int logged_in = 2;
}

brel_fkey_button::brel_fkey_button(wxWindow *parent, int number, brel_button_host &host)
    : brel_image_button(parent, number, host), number_(number) {
  reset();
}

void brel_fkey_button::set_text(const char *text, bool armed) {
  label_ = button_text(text);
  char buffer[32];
  // The alias is padded to two digits and the key name is not: number 3 gives "f03" and "F3".
  snprintf(buffer, sizeof buffer, "f%02d", number_);
  alias_ = buffer;
  snprintf(buffer, sizeof buffer, "F%d", number_);
  key_name_ = buffer;
  armed_ = armed;
  break_label();
  build_images();
}

void brel_fkey_button::set_armed(bool armed) {
  armed_ = armed;
  build_images();
}

void brel_fkey_button::break_label() {
  const brel_font *font = get_panel_font();
  lines_ = font ? break_fkey_label(*font, label_, back_buffer().width()) : fkey_label_lines{};
}

void brel_fkey_button::build_images() {
  const brel_font *button_font = get_button_font();
  const brel_font *panel_font = get_panel_font();
  // With either font absent the pictures built earlier stay in use.
  if (!button_font || !panel_font) return;
  brel_button_pictures pictures;
  build_fkey_pictures(pictures, back_buffer().width(), back_buffer().height(), *button_font, *panel_font,
                      key_name_, lines_, armed_);
  set_images(std::move(pictures));
}

void brel_fkey_button::layout_changed(bool) {
  break_label();
  build_images();
}

void brel_fkey_button::clicked() {
  // Function keys are the player's own bindings: their aliases may be client commands.
  if (host().login_state() == logged_in) host().send_command(alias_.c_str(), false, command_origin::player);
  // Focus goes back even when no command was sent.
  host().return_focus_after_click(this);
}
