// Services the main window offers the rest of the program: client messages,
// the browser, keyboard focus, fonts and themes, and the save hooks.
#include <string>

#include "app/brel_mw.h"
#include "app/brel_mw_buttons.h"
#include "app/brel_mw_channels.h"
#include "app/brel_mw_link.h"
#include "input/brel_find_field.h"
#include "input/brel_input_window.h"
#include "panels/brel_popup_manager.h"
#include "support/debug_log.h"
#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "draw/brel_font_wx.h"
#include "input/brel_line_edit.h"
#include "config/system_config.h"
#include "text/brel_main_window.h"
#include "support/brel_browser.h"
#include "panels/brel_status_bar.h"
#include "panels/brel_status_display.h"

void brel_mw::focus_input_line() {
  // While a search is open, keys typed after a click in a display go on searching.
  if (input_window_ && input_window_->find_open())
    input_window_->find_field()->SetFocus();
  else if (input_line_)
    input_line_->SetFocus();
}

void brel_mw::open_find() {
  if (!input_window_) return;
  brel_ansi_display *display = last_pressed_display();
  input_window_->open_find(display ? display : main_display_);
}

void brel_mw::begin_client_message() {
  // The scrollback redraws, resets its colours and starts a fresh line; the
  // stream parser returns to plain text with both tag names cleared (all in the sink).
  message_sink_->begin_message();
}

void brel_mw::queue_client_message(const char *text) { pending_messages_.queue(text); }

void brel_mw::open_url(const char *url) {
  pending_url_.set(url);
  if (get_debug_level() > 1) debug_print("open_url() - '%s'.\n", url ? url : "");
}

int brel_mw::open_browser(const char *url) {
  const char *shown = url ? url : "";
  // An address without a scheme is taken as http.
  const std::string address = brel_browser_address(shown);
  if (is_browsable_url(address.c_str()) && brel_http_fork(address.c_str())) return 1;
  if (get_debug_level() > 1) debug_print("open_browser() - unable to open '%s'.\n", shown);
  queue_client_message("\n");
  queue_client_message("\n");
  queue_client_message("Sorry, but I can't seem open your browser.");
  queue_client_message("\n");
  queue_client_message(shown);
  queue_client_message("\n");
  queue_client_message("\n");
  return 0;
}

void brel_mw::apply_main_font() {
  // The channel window, popups and automap take the main font here as they join the window.
  brel_font *font = get_main_font();
  if (main_display_) main_display_->set_font(font);
  if (font && line_edit()) line_edit()->set_font(brel_font_to_wx(font->description()));
  // The character config always holds the font in use.
  if (font) SConfig::instance().store_main_font(brel_font_write_description(font->description()).c_str(),
                                                font->point_size());
  if (channels_) channels_->main_font_changed();
  layout_panels();
  Refresh(false);
}

void brel_mw::apply_panel_fonts() {
  // The panels that draw with the panel font take it here as they join the window.
  if (buttons_) buttons_->fonts_changed();
  if (panels_.status_display) panels_.status_display->set_font(get_panel_font());
  if (panels_.status_bar) panels_.status_bar->set_font(get_panel_font());
  if (brel_font *font = get_button_font())
    SConfig::instance().store_button_font(brel_font_write_description(font->description()).c_str(),
                                          font->point_size());
  if (channels_) channels_->panel_font_changed();
  Refresh(false);
}

void brel_mw::apply_theme(bool rebuild) {
  // Themes reload in the panels here as they join the window.
  refresh_settings();
  rebuild_background(rebuild);
  if (buttons_) buttons_->theme_changed();
  if (channels_) channels_->theme_changed();
  layout_panels();
  Refresh(false);
}

void brel_mw::send_command(const char *text, bool echo, command_origin origin) {
  last_sent_command_ = text ? text : "";
  if (origin == command_origin::player) set_last_pressed_display(nullptr);
  link_->send_command(text, echo, origin);
}

void brel_mw::send_ping() { link_->send_ping(); }

void brel_mw::record_popup_positions(bool close) {
  if (buttons_) buttons_->popups().save_positions();
}

void brel_mw::save_system_config() {
  ::save_system_config(file_saver_);
  file_saver_.wait_until_idle();
}

void brel_mw::save_system_config_in_background() { ::save_system_config(file_saver_); }
