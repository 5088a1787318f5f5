// Small loopback helpers shared by the socket and connection tests.
#pragma once

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "net/brel_ssl_context.h"
#include "net/test_game_server.h"

namespace skiff_test {

inline sockaddr_in loopback_address() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A listening loopback socket on a free port; closed with the object.
struct loopback_listener {
  int fd = -1;
  int port = 0;
  explicit loopback_listener(int backlog = 4) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback_address();
    bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
    listen(fd, backlog);
    socklen_t size = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size);
    port = ntohs(address.sin_port);
  }
  int accept_one() const { return accept(fd, nullptr, nullptr); }
  ~loopback_listener() { close(fd); }
};

// A loopback port where nothing listens.
inline int unused_port() {
  loopback_listener probe;
  int port = probe.port;
  return port;
}

// Trusts the test CA in addition to the system's store, as a user would configure it.
inline void trust_test_ca() {
  setenv("SKIFF_CA_FILE", (test_cert_dir() + "/ca.pem").c_str(), 1);
  init_ssl();
}

}  // namespace skiff_test
