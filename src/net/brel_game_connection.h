// The one connection to the game server: a TLS socket, the outgoing buffer, the
// identification line, the per-tick byte mover, the ping stopwatch and the
// login state. Runs on the user-interface thread; everything the player sees
// goes through the observer.
#pragma once

#include <cstdint>
#include <functional>

#include "net/brel_outgoing_buffer.h"
#include "net/brel_tcp_socket.h"

class brel_connection_observer;

enum brel_login_state : int {
  LOGIN_NONE = 0,
  LOGIN_CREATING = 1,
  LOGIN_LOGGED_IN = 2,
  LOGIN_LOGGED_OFF = 3,
};

class brel_game_connection {
 public:
  using millisecond_clock = std::function<int64_t()>;

  static constexpr const char *client_version = "1.095-w32-test2";
  static constexpr int connect_timeout_ms = 5000;
  static constexpr int ping_interval_ms = 15000;
  // Reading and parsing stop after this much time in one tick; the rest waits for the next.
  static constexpr int read_budget_ms = 8;
  static constexpr int read_chunk_size = 10000;

  // The clock defaults to a steady millisecond clock.
  explicit brel_game_connection(brel_connection_observer &observer, millisecond_clock clock = {});
  ~brel_game_connection();

  // At most 33 characters are kept.
  void set_installation_id(const char *id);
  void set_handshake_timeout(int milliseconds) { socket_.set_handshake_timeout(milliseconds); }

  void append_outgoing_string(const char *text);
  void send_raw_line(const char *text);
  void reset_connection_state();

  // 0 or less means the configured default port. 1 when connected.
  int socket_connect(int port);
  void drop_connection(const char *message);
  // Once per timer tick: connects on the first call, then moves bytes.
  void socket_handler();
  // True when the last socket_handler stopped reading because its time was
  // used up, so more data is probably waiting; the caller may run it again
  // soon instead of a whole tick later.
  bool input_waiting() const { return input_waiting_; }

  // Sends "skping" and restarts the stopwatch when logged in.
  void send_ping();
  // The 15 s ping timer, driven by the clock: call it every tick.
  void poll_ping_timer();
  // Milliseconds since the last ping was sent (for the skpong event).
  int64_t ping_elapsed_ms() const;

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
  void print_disconnect_message(const char *message);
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
  int64_t ping_timer_start_ms_;
  char installation_id_[34] = {};
  char read_buffer_[read_chunk_size];
};
