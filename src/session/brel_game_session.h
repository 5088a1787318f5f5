// One game session without a display: the connection, the incoming stream
// parser, the record table and the login state. Display text, client messages
// and connection events go to the display it is given; each record goes to the
// handlers attached to its kind (the session's own first, then the panels').
#pragma once

#include <string>

#include "net/brel_connection_observer.h"
#include "net/brel_game_connection.h"
#include "net/brel_stream_parser.h"
#include "net/tagged_dispatch.h"
#include "session/session_display.h"

class brel_game_session : private brel_connection_observer, private brel_stream_sink {
 public:
  explicit brel_game_session(brel_session_display &display,
                             brel_game_connection::millisecond_clock clock = {});

  brel_game_connection &connection() { return connection_; }
  brel_stream_parser &parser() { return parser_; }
  brel_session_display &display() { return display_; }

  // Where panels attach: handler is called with every record of that kind.
  void attach(brel_record_kind kind, brel_record_table::handler handler) {
    records_.attach(kind, std::move(handler));
  }
  // Hands a record on as if the server had sent it (also //icons, //soundtest).
  void process_tagged_data(const char *tag, const char *payload, int length) override;
  // Hands an event the session read on to the handlers of its kind.
  void deliver(const brel_record &record) const { records_.deliver(record); }

  // Connect on the first call, then read, parse and write.
  void socket_handler() { connection_.socket_handler(); }
  // Connects with the current installation id; port 0 means the default.
  int socket_connect(int port);
  // Starts a client message: the display readies the main scrollback and the
  // parser returns to its text state.
  void begin_client_message() override;

  int login_state() const { return connection_.login_state(); }
  void set_login_state(int state) { connection_.set_login_state(state); }
  bool is_logged_in() const { return connection_.is_logged_in(); }

  // A reported setting changed or a login happened: the next tick reports.
  void request_status_report() { status_report_requested_ = true; }
  bool status_report_requested() const { return status_report_requested_; }
  // True once per request, and only while logged in.
  bool take_status_report_request();

  // An installation id arrived: the window's tick saves the system config, at
  // most once per interval, so a flood of ids costs one save per interval and
  // never a save per record.
  static constexpr int64_t config_save_interval_ms = 2000;
  void request_config_save() { config_save_requested_ = true; }
  // True once per request, when the interval since the last save has passed.
  bool take_config_save_request();

  void set_channel_diversion(bool on) { channel_diversion_ = on; }
  bool channel_diversion() const { return channel_diversion_; }
  // The exits of the last dirs record (-1 before one arrived).
  void set_exits_mask(int mask) { exits_mask_ = mask; }
  int exits_mask() const { return exits_mask_; }
  // The last ping round trip in milliseconds, -1 before the first answer.
  void set_last_ping_ms(int ms) { last_ping_ms_ = ms; }
  int last_ping_ms() const { return last_ping_ms_; }
  const std::string &title() const { return title_; }
  void set_title(const std::string &title);

 private:
  // brel_connection_observer
  void client_text(const char *text, int attributes, int colour) override;
  void redraw_main() override { display_.redraw_main(); }
  void chunk_received(const char *data, int length) override;
  void reset_parser() override { parser_.reset_connection_state(); }
  void connecting() override { display_.connecting(); }
  void connected() override { display_.connected(); }
  void disconnected() override;
  void show_disconnected_controls() override { display_.show_disconnected_controls(); }

  // brel_stream_sink
  void begin_chunk() override { display_.begin_chunk(); }
  void end_chunk() override { display_.end_chunk(); }
  void route_display_text(const char *text, int length) override;
  void set_masked() override { display_.set_masked(); }
  void set_unmasked() override { display_.set_unmasked(); }
  void system_beep() override { display_.system_beep(); }

  brel_session_display &display_;
  brel_game_connection connection_;
  brel_stream_parser parser_;
  brel_record_table records_;
  bool status_report_requested_ = false;
  bool config_save_requested_ = false;
  bool config_saved_ = false;
  int64_t last_config_save_ms_ = 0;
  bool channel_diversion_ = false;
  int exits_mask_ = -1;
  int last_ping_ms_ = -1;
  std::string title_ = "Vellmoor";
};
