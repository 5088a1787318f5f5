// Why a connection attempt failed, as one plain line for the player: shown
// under the failure's message and written to the debug log.
#pragma once

#include <string>

enum class connect_stage { lookup, tcp_connect, handshake };

struct connect_failure {
  connect_stage stage = connect_stage::tcp_connect;
  // The stage's time limit ran out (limit_ms long).
  bool timed_out = false;
  int limit_ms = 0;
  // The socket's last error code.
  int socket_error = 0;
  // Why the server's certificate was refused (an X509_V_ERR_* code), 0 when it was not.
  long certificate_error = 0;
};

// A few words for a refused certificate: "expired", "unknown issuer", ...
std::string certificate_refusal_reason(long certificate_error);

// "Tried HOST port PORT: " and the cause, ending with a full stop.
std::string connect_failure_line(const std::string &host, int port, const connect_failure &failure);
