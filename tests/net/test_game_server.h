// Runs tools/test_game_server.py for a test: a scripted TLS game server on a
// free loopback port, with certificates made by tools/make_test_certs.sh.
#pragma once

#include <string>
#include <sys/types.h>

namespace skiff_test {

// A directory with ca.pem and the server, wronghost, expired, selfsigned,
// notyetvalid and unknownissuer certificates and keys; made once and shared by
// the tests of the build.
const std::string &test_cert_dir();

class test_game_server {
 public:
  // tls_1_1: TLS 1.1 at most, allowed whatever the system's security level.
  enum mode { tls, plain, silent, tls_1_1 };

  // script: the JSON list of steps; certificate: the base name of a pair in test_cert_dir().
  explicit test_game_server(const std::string &script, const char *certificate = "server", mode how = tls);
  ~test_game_server();
  test_game_server(const test_game_server &) = delete;
  test_game_server &operator=(const test_game_server &) = delete;

  // 0 when the server did not come up.
  int port() const { return port_; }
  // Everything the client sent so far, as recorded by the server.
  std::string received() const;
  // What the server printed (its port, connections, handshake failures).
  std::string log() const;
  // Waits up to timeout_ms until the recording holds text; returns whether it did.
  bool wait_for_received(const std::string &text, int timeout_ms) const;
  // Waits for the server to finish its script; its exit status, or -1 on time-out.
  int wait_for_exit(int timeout_ms);

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs a program with arguments (no shell) and returns its exit status.
int run_program(const char *const argv[]);

}  // namespace skiff_test
