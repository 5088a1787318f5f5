/*
 * Connects the socket side, the parser and the display. Received bytes enter the parser in
 * chunk_received, and display text comes back through route_display_text with the diversion flag
 * added. Records reach their handlers through process_tagged_data and the table. Requests for a
 * status report or a config save are only flagged, and the take_ methods collect them later.
 */
#include "session/brel_game_session.h"

#include "config/system_config.h"
#include "session/session_records.h"

brel_game_session::brel_game_session(brel_session_display &display, brel_game_connection::millisecond_clock clock)
    : display_(display), connection_(*this, std::move(clock)), parser_(*this) {
  connection_.set_installation_id(system_config().installation_id);
  register_session_records(*this, records_);
}

void brel_game_session::process_tagged_data(const char *tag, const char *payload, int length) {
  dispatch_tagged_data(records_, tag, payload, length);
}

int brel_game_session::socket_connect(int port) {
  // Read again for each connect, as a uuid record may have changed it since construction.
  connection_.set_installation_id(system_config().installation_id);
  return connection_.socket_connect(port);
}

void brel_game_session::begin_client_message() {
  display_.prepare_client_message();
  parser_.reset_for_client_message();
}

bool brel_game_session::take_status_report_request() {
  // A request made before login is kept, not dropped.
  if (!is_logged_in() || !status_report_requested_) return false;
  status_report_requested_ = false;
  return true;
}

bool brel_game_session::take_config_save_request() {
  if (!config_save_requested_) return false;
  const int64_t now = connection_.now_ms();
  // The first save never waits. After a save at 5000 ms, a request at 6000 stays pending until
  // 7000.
  if (config_saved_ && now - last_config_save_ms_ < config_save_interval_ms) return false;
  config_save_requested_ = false;
  config_saved_ = true;
  last_config_save_ms_ = now;
  return true;
}

void brel_game_session::set_title(const std::string &title) {
  title_ = title;
  display_.set_title(title_.c_str());
}

void brel_game_session::client_text(const char *text, int attributes, int colour) {
  display_.client_text(text, attributes, colour);
}

void brel_game_session::chunk_received(const char *data, int length) {
  parser_.process_socket_data(reinterpret_cast<const unsigned char *>(data), length);
}

void brel_game_session::disconnected() {
  // A diversion must not outlast its connection.
  channel_diversion_ = false;
  display_.disconnected();
  set_title("Vellmoor");
}

void brel_game_session::route_display_text(const char *text, int length) {
  display_.display_text(text, length, channel_diversion_);
}
