#include "net/brel_game_connection.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "support/debug_log.h"
#include "net/brel_connection_observer.h"
#include "net/connect_failure.h"
#include "net/server_settings.h"
#include "support/string_helpers.h"

namespace {

int64_t steady_milliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

using observer_t = brel_connection_observer;

// With SKIFF_PAINT_TRACE set, each reading run that got data is written to
// stderr with the monotonic clock's time, beside the windows' paint trace.
void trace_read(int bytes) {
  static const bool enabled = getenv("SKIFF_PAINT_TRACE") != nullptr;
  if (!enabled || bytes <= 0) return;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  fprintf(stderr, "read %lld.%06ld %d\n", (long long)now.tv_sec, now.tv_nsec / 1000, bytes);
}

}  // namespace

brel_game_connection::brel_game_connection(brel_connection_observer &observer, millisecond_clock clock)
    : observer_(observer), clock_(clock ? std::move(clock) : millisecond_clock(steady_milliseconds)) {
  ping_started_ms_ = clock_();
}

brel_game_connection::~brel_game_connection() { socket_.close(); }

void brel_game_connection::set_installation_id(const char *id) {
  safe_strcpy(installation_id_, id ? id : "", (int)sizeof(installation_id_));
}

void brel_game_connection::append_outgoing_string(const char *text) {
  if (text) outgoing_.append(text, (int)strlen(text));
}

// A line goes in whole with its line feed or not at all: a cut line would run
// into the next command and reach the server as one line.
void brel_game_connection::send_raw_line(const char *text) {
  std::string line = text ? text : "";
  line += '\n';
  outgoing_.append_whole(line.data(), (int)line.size());
}

void brel_game_connection::reset_connection_state() {
  observer_.reset_parser();
  outgoing_.clear();
}

int brel_game_connection::socket_connect(int port) {
  if (port <= 0) port = game_server_port();
  // A connect still under way is abandoned for the new one.
  if (phase_ == connect_phase::connecting) socket_.close();
  lookup_.cancel();
  socket_.enable_ssl();
  observer_.connecting();
  observer_.begin_client_message();
  observer_.client_text("\nConnecting to server...\n", observer_t::normal_attributes, observer_t::normal_white);

  connect_host_ = game_server_host();
  connect_port_ = port;
  phase_ = connect_phase::looking_up;
  lookup_.start(connect_host_.c_str());
  return 1;
}

void brel_game_connection::advance_connect() {
  if (phase_ == connect_phase::looking_up) {
    sockaddr_in address{};
    const int found = lookup_.poll(&address);
    if (found == 0) return;
    if (found < 0) {
      phase_ = connect_phase::idle;
      connect_failure failure;
      failure.stage = connect_stage::lookup;
      report_connect_failure("Unable to look up address for game server.", failure);
      return;
    }
    if (get_debug_level() > 1)
      debug_print("brel_mw::socket_connect() - dns lookup ok, address '%s', port %d.\n", connect_host_.c_str(),
                  connect_port_);
    socket_.set_peer_name(connect_host_.c_str());
    phase_ = connect_phase::connecting;
    connect_deadline_ms_ = clock_() + connect_timeout_ms;
    handshake_deadline_ms_ = 0;
    if (socket_.start_nonblocking_connect(address, connect_port_) == -1) {
      connect_failed(connect_stage::tcp_connect, false);
      return;
    }
  }
  if (phase_ != connect_phase::connecting) return;
  const int state = socket_.get_state();
  if (state & TCP_STATE_CONNECTED) {
    connect_established();
    return;
  }
  if (state & TCP_STATE_CLOSED) {
    connect_failed(handshake_deadline_ms_ ? connect_stage::handshake : connect_stage::tcp_connect, false);
    return;
  }
  const int64_t now = clock_();
  if (state & TCP_STATE_HANDSHAKING) {
    // A refused certificate or a broken handshake ends the attempt at once.
    if (socket_.handshake_failed()) {
      connect_failed(connect_stage::handshake, false);
      return;
    }
    // The handshake has its own limit, counted from its start.
    if (handshake_deadline_ms_ == 0) handshake_deadline_ms_ = now + handshake_limit_ms();
    if (now < handshake_deadline_ms_) return;
    debug_report("Warning in brel_tcp_socket::ssl_try_connect(), handshake timed out.", DEBUG_CAT_WARN80);
    connect_failed(connect_stage::handshake, true);
  } else if (now >= connect_deadline_ms_) {
    connect_failed(connect_stage::tcp_connect, true);
  }
}

int brel_game_connection::handshake_limit_ms() const {
  return handshake_timeout_ms_ > 0 ? handshake_timeout_ms_ : brel_tcp_socket::default_handshake_timeout_ms;
}

void brel_game_connection::connect_failed(connect_stage stage, bool timed_out) {
  phase_ = connect_phase::idle;
  connect_failure failure;
  failure.stage = stage;
  failure.timed_out = timed_out;
  failure.limit_ms = stage == connect_stage::handshake ? handshake_limit_ms() : connect_timeout_ms;
  failure.socket_error = socket_.last_error();
  failure.certificate_error = socket_.certificate_error();
  socket_.close();
  report_connect_failure("Unable to connect to server.", failure);
}

void brel_game_connection::report_connect_failure(const char *message, const connect_failure &failure) {
  const std::string cause = connect_failure_line(connect_host_, connect_port_, failure);
  debug_reportf(DEBUG_CAT_WARN80, "brel_mw::socket_connect() failed: %s %s", message, cause.c_str());
  drop_connection(message, cause.c_str());
  observer_.redraw_main();
}

void brel_game_connection::connect_established() {
  phase_ = connect_phase::idle;
  if (get_debug_level() > 1) debug_print("brel_mw::socket_connect() - socket connect ok.\n");
  reset_connection_state();
  std::string identification = std::string("_Skiff ") + installation_id_ + " " + client_version;
  send_raw_line(identification.c_str());
  observer_.redraw_main();
  observer_.connected();
}

void brel_game_connection::print_disconnect_message(const char *message, const char *cause) {
  const int plain = observer_t::normal_attributes, white = observer_t::normal_white;
  const int bright = observer_t::bright_attributes, yellow = observer_t::bright_yellow;
  observer_.client_text("\n\n", plain, white);
  observer_.client_text(message, plain, white);
  if (cause) {
    observer_.client_text("\n", plain, white);
    observer_.client_text(cause, plain, white);
  }
  observer_.client_text("\n\n", plain, white);
  observer_.client_text("To log in again, type '", plain, white);
  observer_.client_text("connect", bright, yellow);
  observer_.client_text("' or use the ", plain, white);
  observer_.client_text("File / Connect", bright, yellow);
  observer_.client_text(" menu option.\n", plain, white);
  observer_.client_text("\n", plain, white);
  observer_.redraw_main();
}

void brel_game_connection::drop_connection(const char *message, const char *cause) {
  // The loss is reported here, whoever drops: the next tick must not report it again.
  was_connected_ = false;
  phase_ = connect_phase::idle;
  lookup_.cancel();
  socket_.close();
  reset_connection_state();
  login_state_ = LOGIN_NONE;
  observer_.disconnected();
  print_disconnect_message(message, cause);
  observer_.show_disconnected_controls();
}

void brel_game_connection::socket_handler() {
  input_waiting_ = false;
  if (!first_tick_done_) {
    socket_connect(0);
    first_tick_done_ = true;
  }
  if (phase_ != connect_phase::idle) {
    advance_connect();
    if (phase_ != connect_phase::idle) return;
  }
  int state = socket_.get_state();
  if (!was_connected_) {
    if (state & TCP_STATE_CONNECTED) was_connected_ = true;
    return;
  }
  if (!(state & TCP_STATE_CONNECTED)) {
    if (get_debug_level() > 0) debug_print("brel_mw::socket_handler() - abnormal connection failure?\n");
    drop_connection("Connection to server lost.");
    return;
  }
  if (!read_available()) return;
  write_buffered();
}

// Hands every available chunk to the parser until nothing is left or the tick's
// time is used up. False when the connection ended.
bool brel_game_connection::read_available() {
  int64_t started = clock_();
  int total = 0;
  for (;;) {
    int count = socket_.nonblocking_read(read_buffer_, read_chunk_size);
    if (count == 0) break;
    if (count < 0) {
      trace_read(total);
      drop_connection(socket_.read_status() != 0 ? "Connection to server lost." : "Connection closed by server.");
      return false;
    }
    total += count;
    observer_.chunk_received(read_buffer_, count);
    // What the chunk set off may have dropped the connection already.
    if (!was_connected_) return false;
    if (clock_() - started >= read_budget_ms) {
      input_waiting_ = true;
      break;
    }
  }
  trace_read(total);
  return true;
}

void brel_game_connection::write_buffered() {
  if (outgoing_.fill() <= 0) return;
  int count = socket_.nonblocking_write(outgoing_.data(), outgoing_.fill());
  if (count < 0) {
    drop_connection("Connection to server lost.");
    return;
  }
  outgoing_.consume(count);
}

void brel_game_connection::send_ping() {
  if (!is_logged_in()) return;
  send_raw_line("skping");
  ping_started_ms_ = clock_();
}

int64_t brel_game_connection::ping_elapsed_ms() const { return clock_() - ping_started_ms_; }

int brel_game_connection::attach_plain_stream(int handle) {
  phase_ = connect_phase::idle;
  lookup_.cancel();
  socket_.close();
  if (!socket_.attach_connected(handle)) return 0;
  first_tick_done_ = true;
  was_connected_ = false;
  reset_connection_state();
  return 1;
}
