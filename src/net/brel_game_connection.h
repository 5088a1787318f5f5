// The one connection to the game server: a TLS socket, the outgoing buffer, the
// identification line, the per-tick byte mover, the ping stopwatch and the
// login state. Runs on the user-interface thread; everything the player sees
// goes through the observer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/brel_outgoing_buffer.h"
#include "net/login_state.h"
#include "net/brel_tcp_socket.h"
#include "net/host_lookup.h"
#include "net/connect_failure.h"

class brel_connection_observer;


class brel_game_connection {
 public:
  using millisecond_clock = std::function<int64_t()>;

  static constexpr const char *client_version = "1.095-w32-test2";
  static constexpr int connect_timeout_ms = 5000;
  // Reading and parsing stop after this much time in one tick; the rest waits for the next.
  static constexpr int read_budget_ms = 8;
  static constexpr int read_chunk_size = 10000;

  // The clock defaults to a steady millisecond clock.
  explicit brel_game_connection(brel_connection_observer &observer, millisecond_clock clock = {});
  ~brel_game_connection();

  // At most 33 characters are kept.
  void set_installation_id(const char *id);
  void set_handshake_timeout(int milliseconds) { handshake_timeout_ms_ = milliseconds; }

  void append_outgoing_string(const char *text);
  void send_raw_line(const char *text);
  void reset_connection_state();

  // Starts connecting; 0 or less means the configured default port. The name
  // lookup runs on a thread of its own, the TCP connect and the TLS handshake
  // advance on each socket_handler call, each within its time limit; the
  // outcome is reported as the blocking connect reported it. Returns 1.
  int socket_connect(int port);
  // True from socket_connect until the connection is up or has failed.
  bool is_connecting() const { return phase_ != connect_phase::idle; }
  // cause: one more line under the message, naming why (or null).
  void drop_connection(const char *message, const char *cause = nullptr);
  // Once per timer tick: connects on the first call, then moves bytes.
  void socket_handler();
  // True when the last socket_handler stopped reading because its time was
  // used up, so more data is probably waiting; the caller may run it again
  // soon instead of a whole tick later.
  bool input_waiting() const { return input_waiting_; }

  // Sends "skping" and restarts the stopwatch when logged in.
  void send_ping();
  // Milliseconds since the last ping was sent (for the skpong event).
  int64_t ping_elapsed_ms() const;
  // The connection's millisecond clock.
  int64_t now_ms() const { return clock_(); }

  void set_login_state(int state) { login_state_ = state; }
  int login_state() const { return login_state_; }
  bool is_logged_in() const { return login_state_ == LOGIN_LOGGED_IN; }
  bool is_connected() { return (socket_.get_state() & TCP_STATE_CONNECTED) != 0; }

  // Takes over an already connected plain stream instead of connecting
  // (socketpairs in tests and the fuzzer); no automatic connect follows.
  int attach_plain_stream(int handle);

  const brel_outgoing_buffer &outgoing() const { return outgoing_; }
  brel_tcp_socket &socket() { return socket_; }

 private:
  enum class connect_phase { idle, looking_up, connecting };

  void advance_connect();
  void connect_failed(connect_stage stage, bool timed_out);
  void report_connect_failure(const char *message, const connect_failure &failure);
  int handshake_limit_ms() const;
  void connect_established();
  void print_disconnect_message(const char *message, const char *cause);
  bool read_available();
  void write_buffered();

  brel_connection_observer &observer_;
  millisecond_clock clock_;
  brel_tcp_socket socket_;
  brel_outgoing_buffer outgoing_;
  int login_state_ = LOGIN_NONE;
  bool was_connected_ = false;
  bool first_tick_done_ = false;
  bool input_waiting_ = false;
  int64_t ping_started_ms_;
  connect_phase phase_ = connect_phase::idle;
  brel_host_lookup lookup_;
  std::string connect_host_;
  int connect_port_ = 0;
  int64_t connect_deadline_ms_ = 0;
  int64_t handshake_deadline_ms_ = 0;
  int handshake_timeout_ms_ = brel_tcp_socket::default_handshake_timeout_ms;
  char installation_id_[34] = {};
  char read_buffer_[read_chunk_size];
};
