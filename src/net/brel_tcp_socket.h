// A non-blocking IPv4 client connection with an optional TLS layer.
// Results: 1 done, 0 not yet (would block), -1 failed with the code in
// last_error() or read_status().
#pragma once

#include <netinet/in.h>
#include <string>

#include "net/brel_network_socket.h"

struct ssl_st;

enum brel_tcp_state : int {
  TCP_STATE_CLOSED = 1,
  TCP_STATE_CONNECTING = 2,
  TCP_STATE_HANDSHAKING = 4,
  TCP_STATE_CONNECTED = 8,
};

class brel_tcp_socket {
 public:
  // The limit of a blocking TLS handshake unless set otherwise.
  static constexpr int default_handshake_timeout_ms = 5000;

  brel_tcp_socket();
  ~brel_tcp_socket();
  brel_tcp_socket(const brel_tcp_socket &) = delete;
  brel_tcp_socket &operator=(const brel_tcp_socket &) = delete;

  // Both only while closed.
  int enable_ssl();
  int disable_ssl();
  bool ssl_enabled() const { return ssl_enabled_; }
  // The host name the server's certificate must carry; also sent as SNI unless
  // it is a dotted address. A TLS handshake without one is refused.
  void set_peer_name(const char *host);
  void set_handshake_timeout(int milliseconds) { handshake_timeout_ms_ = milliseconds; }

  int start_nonblocking_connect(const sockaddr_in &address, int port);
  // A negative time waits without limit for the TCP connect; the blocking
  // handshake that follows is bounded by the handshake timeout.
  int connect_with_timeout(const sockaddr_in &address, int port, int milliseconds);
  // Advances a pending connect without waiting, then gives the state.
  int get_state();

  int nonblocking_read(void *buffer, int size);
  int nonblocking_write(const void *data, int length);
  int read_with_timeout(void *buffer, int size, int milliseconds);
  int write_with_timeout(const void *data, int length, int milliseconds);

  // The TLS object stays until the next handshake; no TLS close message is sent.
  void close();

  // Takes over an already connected plain stream (a socketpair, an inherited
  // descriptor): state connected, no TLS.
  int attach_connected(int handle);

  int ssl_try_connect(bool blocking);
  int ssl_retry_connect();

  int read_status() const { return read_status_; }
  int last_error() const { return last_error_; }
  // Set when the handshake failed for good (the state stays handshaking until
  // the owner closes); cleared when a handshake starts.
  bool handshake_failed() const { return handshake_failed_; }
  // Why the server's certificate was refused (an X509_V_ERR_* code) when the
  // last handshake failed on it; 0 otherwise.
  long certificate_error() const { return certificate_error_; }
  int handle() const { return socket_.handle(); }

 private:
  // Polls for writability/readability and errors. 1 ready, 0 nothing ready,
  // -1 failed (code stored in *code).
  int wait_for(bool for_write, int milliseconds, int *code);
  int advance_connect();
  int run_handshake_until_done();
  int fail_and_close(int code);

  ssl_st *ssl_;
  bool ssl_enabled_;
  brel_network_socket socket_;
  sockaddr_in peer_address_;
  int state_;
  int read_status_;
  int last_error_;
  int last_ssl_error_;
  bool handshake_failed_ = false;
  long certificate_error_ = 0;
  std::string peer_name_;
  int handshake_timeout_ms_;
};
