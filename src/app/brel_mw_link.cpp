#include "app/brel_mw_link.h"

#include <wx/utils.h>

#include "app/brel_mw.h"
#include "app/client_commands.h"
#include "support/debug_log.h"
#include "config/sconfig.h"
#include "config/system_config.h"
#include "input/brel_input_window.h"
#include "text/ansi_color_schemes.h"
#include "text/brel_main_window.h"

void redraw_display(brel_ansi_display *display) {
  if (!display) return;
  display->update_scrollbar();
  display->text_control()->refresh();
  display->refresh();
}

brel_mw_link::brel_mw_link(brel_mw &window) : window_(window), connection_(*this), parser_(*this) {
  connection_.set_installation_id(system_config().installation_id);
}

brel_ansi_display *brel_mw_link::main_display() { return window_.main_display(); }

void brel_mw_link::switch_history(int list) {
  if (window_.line_edit()) window_.line_edit()->switch_history(list);
}

// --- The connection's requests ---

void brel_mw_link::begin_client_message() {
  brel_ansi_display *display = main_display();
  if (display) {
    redraw_display(display);
    display->reset_colors();
    display->add_text("\n");
  }
  parser_.reset_for_client_message();
}

void brel_mw_link::client_text(const char *text, int attributes, int colour) {
  brel_ansi_display *display = main_display();
  if (!display) return;
  display->set_ansi_codes(attributes, colour);
  display->add_text(text);
}

void brel_mw_link::redraw_main() { redraw_display(main_display()); }

void brel_mw_link::chunk_received(const char *data, int length) {
  parser_.process_socket_data(reinterpret_cast<const unsigned char *>(data), length);
}

void brel_mw_link::connected() { switch_history(1); }

void brel_mw_link::disconnected() {
  switch_history(0);
  window_.SetTitle("Vellmoor");
  channel_diversion_ = false;
  window_.set_output_to_main();
}

void brel_mw_link::show_disconnected_controls() {
  window_.layout_panels();
  window_.Refresh(false);
}

// --- The stream parser's output ---

void brel_mw_link::begin_chunk() {
  if (main_display()) main_display()->set_received_text(false);
}

void brel_mw_link::end_chunk() {
  if (main_display() && main_display()->get_received_text()) redraw_display(main_display());
}

void brel_mw_link::route_display_text(const char *text, int length) {
  // Channel text goes to the main scrollback until the channel window exists.
  brel_ansi_display *display = main_display();
  if (display) display->receive_text(text, length);
}

void brel_mw_link::process_tagged_data(const char *tag, const char *payload, int length) {
  dispatch_tagged_data(*this, tag, payload, length);
}

void brel_mw_link::set_masked() {
  if (window_.line_edit()) window_.line_edit()->set_masked();
}

void brel_mw_link::set_unmasked() {
  if (window_.line_edit()) window_.line_edit()->set_unmasked();
}

void brel_mw_link::system_beep() { wxBell(); }

// --- Tagged records the main window handles itself ---

void brel_mw_link::on_login(const char *name) {
  if (name && *name) {
    window_.SetTitle(wxString("Vellmoor - Player ") + wxString::FromUTF8(name));
    SConfig::instance().select_character(name);
    // The character's colour scheme applies to text from now on.
    set_ansi_color_scheme(SConfig::instance().get_font_colors_setting());
    window_.apply_main_font();
    window_.apply_panel_fonts();
  }
  connection_.set_login_state(LOGIN_LOGGED_IN);
  switch_history(2);
  set_unmasked();
  window_.layout_panels();
  window_.Refresh(false);
  window_.request_status_report();
}

void brel_mw_link::on_colorflash(const char *words) {
  // The colour flash of the text control takes these words once it exists.
  if (get_debug_level() > 2) debug_print("brel_mw::process_tagged_data() - colorflash '%s'.\n", words);
}

void brel_mw_link::on_pong() { last_ping_ms_ = (int)connection_.ping_elapsed_ms(); }

void brel_mw_link::on_dirs(int enable, int exits_mask) {
  if (exits_mask >= 0) exits_mask_ = exits_mask;
}

void brel_mw_link::no_such_popup() {
  begin_client_message();
  if (main_display()) main_display()->add_text("Sorry, no popup window by that name has been defined.");
  redraw_main();
}

void brel_mw_link::on_popup_undivert() { window_.set_output_to_main(); }
void brel_mw_link::on_popup_unappend() { window_.set_output_to_main(); }

void brel_mw_link::on_uuid(const char *payload) {
  set_uuid(payload);
  connection_.set_installation_id(system_config().installation_id);
}

bool brel_mw_link::system_audio_enabled() { return SConfig::instance().GetSystemAudio() != 0; }

// --- The command processor's requests ---

void brel_mw_link::socket_connect(int port) {
  connection_.set_installation_id(system_config().installation_id);
  connection_.socket_connect(port);
}

void brel_mw_link::system_shutdown_handler() { window_.system_shutdown_handler(); }

void brel_mw_link::send_command(const char *text, bool echo) { ::send_command(*this, text, echo); }

void brel_mw_link::display_reset_colors() {
  if (main_display()) main_display()->reset_colors();
}

void brel_mw_link::display_set_ansi_codes(int attributes, int color) {
  if (main_display()) main_display()->set_ansi_codes(attributes, color);
}

void brel_mw_link::display_add_text(const char *text) {
  if (main_display()) main_display()->add_text(text);
}

void brel_mw_link::display_clear() {
  if (main_display()) main_display()->clear_display();
}

void brel_mw_link::display_debug_fill() {
  if (main_display()) main_display()->debug_fill();
}

bool brel_mw_link::main_is_locked() { return main_display() && !main_display()->is_following(); }

void brel_mw_link::main_follow() {
  if (main_display()) main_display()->follow();
}

void brel_mw_link::main_lock() {
  if (main_display()) main_display()->lock();
}

void brel_mw_link::main_page_up() {
  if (main_display()) main_display()->page_up();
}

void brel_mw_link::main_page_down() {
  if (main_display()) main_display()->page_down();
}

void brel_mw_link::main_scroll_up(int lines) {
  if (main_display()) main_display()->scroll_up(lines);
}

void brel_mw_link::main_scroll_down(int lines) {
  if (main_display()) main_display()->scroll_down(lines);
}

bool brel_mw_link::main_has_selection() { return main_display() && main_display()->has_selection(); }

void brel_mw_link::main_clear_selection() {
  if (main_display()) main_display()->clear_selection();
}

bool brel_mw_link::input_is_unmasked() { return !window_.line_edit() || window_.line_edit()->is_unmasked(); }

void brel_mw_link::print_history() {
  if (window_.line_edit()) window_.line_edit()->print_history();
}
