/*
 * Wraps the system's stream-socket calls so that connect, send and receive share one convention: 1
 * or a byte count on success, a negative SOCKERR code on failure. Those calls translate errno at
 * once, and is_transient_socket_error then separates "try again" from a real failure. Host text
 * becomes an IPv4 address through a strict dotted parser first and the system resolver second. A
 * socket object owns one descriptor, with -1 meaning none, and needs create or attach before it
 * can transfer anything.
 */
#include "net/brel_network_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/debug_log.h"

int socket_error_from_errno(int error_number) {
  switch (error_number) {
    case 0: return SOCKERR_NO_ERROR;
    case EBADF:
    case EINVAL:
    case ENOTSOCK: return SOCKERR_BAD_ARGUMENT;
    case EFAULT: return SOCKERR_FAULT;
    case EMFILE:
    case ENFILE: return SOCKERR_NO_DESCRIPTORS;
    case ENOBUFS:
    case ENOMEM: return SOCKERR_NO_BUFFER_SPACE;
    case EMSGSIZE: return SOCKERR_TOO_BIG;
    case EADDRINUSE: return SOCKERR_ADDRESS_IN_USE;
    case EPIPE:
    case ESHUTDOWN: return SOCKERR_BROKEN_PIPE;
    case ECONNABORTED:
    case ECONNRESET: return SOCKERR_RESET;
    case EHOSTDOWN: return SOCKERR_HOST_DOWN;
    case EHOSTUNREACH: return SOCKERR_HOST_UNREACHABLE;
    case ENETDOWN: return SOCKERR_NETWORK_DOWN;
    case ENETUNREACH: return SOCKERR_NETWORK_UNREACHABLE;
    case ENETRESET: return SOCKERR_NETWORK_RESET;
#if EWOULDBLOCK != EAGAIN
    // Compiled only where the two numbers differ; with equal values a second case label would be a
    // duplicate and not compile.
    case EWOULDBLOCK:
#endif
    case EAGAIN: return SOCKERR_WOULD_BLOCK;
    case EINPROGRESS: return SOCKERR_IN_PROGRESS;
    case EINTR: return SOCKERR_INTERRUPTED;
    case ECONNREFUSED: return SOCKERR_REFUSED;
    case ETIMEDOUT: return SOCKERR_TIMEOUT;
    case EALREADY: return SOCKERR_ALREADY;
    case EISCONN: return SOCKERR_IS_CONNECTED;
    case ENOTCONN: return SOCKERR_NOT_CONNECTED;
    default: return SOCKERR_UNKNOWN;
  }
}

// Must run directly after the failing call, because another library call in between may overwrite
// errno.
int translate_socket_error() { return socket_error_from_errno(errno); }

// SOCKERR_NO_ERROR counts as transient too: an errno of 0 gives no reason to abandon the
// connection.
int is_transient_socket_error(int code) {
  return code == SOCKERR_NO_ERROR || code == SOCKERR_WOULD_BLOCK || code == SOCKERR_IN_PROGRESS ||
         code == SOCKERR_INTERRUPTED;
}

const char *socket_error_text(int code) {
  switch (code) {
    case SOCKERR_NO_ERROR: return "no error";
    case SOCKERR_UNINITIALIZED: return "network socket subsystem uninitialized";
    case SOCKERR_BAD_ARGUMENT: return "bad function argument";
    case SOCKERR_FAULT: return "address/segmentation fault";
    case SOCKERR_NO_DESCRIPTORS: return "out of file descriptors";
    case SOCKERR_NO_BUFFER_SPACE: return "oom or buffer space";
    case SOCKERR_TOO_BIG: return "data too big for operation";
    case SOCKERR_ADDRESS_IN_USE: return "address in use";
    case SOCKERR_BROKEN_PIPE: return "broken network pipe";
    case SOCKERR_RESET: return "connection aborted/reset";
    case SOCKERR_HOST_DOWN: return "remote host down";
    case SOCKERR_HOST_UNREACHABLE: return "remote host unreachable";
    case SOCKERR_NETWORK_DOWN: return "network down";
    case SOCKERR_NETWORK_UNREACHABLE: return "network unreachable";
    case SOCKERR_NETWORK_RESET: return "network was reset";
    case SOCKERR_WOULD_BLOCK: return "would block";
    case SOCKERR_IN_PROGRESS: return "in progress";
    case SOCKERR_INTERRUPTED: return "interrupted";
    case SOCKERR_REFUSED: return "connection refused";
    case SOCKERR_TIMEOUT: return "timeout";
    case SOCKERR_ALREADY: return "already done";
    case SOCKERR_IS_CONNECTED: return "already is connected";
    case SOCKERR_NOT_CONNECTED: return "is not connected";
    default: return "unknown error";
  }
}

// call_once makes this cheap to repeat and correct when several threads arrive together: late
// callers wait until the first has finished. The ignored signal is a setting of the whole process,
// not of one socket.
int check_socket_stack_startup() {
  static std::once_flag started;
  std::call_once(started, [] {
    // The TLS library writes with write(2); a peer that went away must give EPIPE, not SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    debug_report("check_socket_stack_startup(), WSAStartup success.", DEBUG_CAT_NOTE);
  });
  return 1;
}

// Reads a decimal number 0..255 at *p, advancing p and counting digits.
static bool read_octet(const char *&p, int &digits, unsigned &value) {
  if (*p < '0' || *p > '9') return false;
  value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (unsigned)(*p - '0');
    // Checking after each digit keeps value from overflowing on long input: it can reach at most
    // 255 * 10 + 9 = 2559 before being refused.
    if (value > 255) return false;
    ++digits;
    ++p;
  }
  return true;
}

static bool parse_dotted_ipv4(const char *text, in_addr *out) {
  if (!text) return false;
  const char *p = text;
  int digits = 0;
  unsigned octets[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (*p != '.') return false;
      ++p;
    }
    if (!read_octet(p, digits, octets[i])) return false;
  }
  // Four octets without leading zeros have at most 12 digits, so the upper bound only rejects
  // padded text: "0000255.255.255.255" has 16 digits and fails.
  if (*p != 0 || digits < 4 || digits > 12) return false;
  if (out) out->s_addr = htonl(octets[0] << 24 | octets[1] << 16 | octets[2] << 8 | octets[3]);
  return true;
}

int is_dotted_ipv4(const char *text) { return parse_dotted_ipv4(text, nullptr) ? 1 : 0; }

// A dotted address is answered without the resolver. For anything else getaddrinfo can block the
// calling thread for as long as the lookup takes. The port is left at 0 by the memset, so the
// caller has to set it before connecting.
int resolve_host_address(const char *host, sockaddr_in *out) {
  if (!host || !out) return 0;
  memset(out, 0, sizeof(*out));
  out->sin_family = AF_INET;
  if (parse_dotted_ipv4(host, &out->sin_addr)) return 1;
  check_socket_stack_startup();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo *found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return 0;
  // The AF_INET hint is what makes this cast valid. Just the first address found is used; the list
  // is freed after the copy.
  out->sin_addr = reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return 1;
}

brel_network_socket::brel_network_socket() : handle_(-1) { check_socket_stack_startup(); }

brel_network_socket::~brel_network_socket() { close(); }

// Closes a held descriptor first, so calling it again does not leak one. Close-on-exec keeps the
// socket from being inherited by programs this process starts.
int brel_network_socket::create() {
  close();
  handle_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (handle_ < 0) return SOCKERR_NO_DESCRIPTORS;
  return 1;
}

int brel_network_socket::close() {
  if (handle_ >= 0) ::close(handle_);
  // Forgetting the number makes a second close, or the destructor, harmless; the system may
  // already have given the same number to another file.
  handle_ = -1;
  return 1;
}

// On a nonblocking socket the usual answer is SOCKERR_IN_PROGRESS, which means that the connect
// has started and its outcome is still to come.
int brel_network_socket::connect(const sockaddr_in &address) {
  if (::connect(handle_, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0) return 1;
  return translate_socket_error();
}

// May accept fewer bytes than asked, so the caller must keep the rest. Counts and errors cannot be
// confused, since the error codes are all negative.
int brel_network_socket::send(const void *data, int length) {
  ssize_t n = ::send(handle_, data, (size_t)length, MSG_NOSIGNAL);
  return n >= 0 ? (int)n : translate_socket_error();
}

int brel_network_socket::receive(void *buffer, int size) {
  ssize_t n = ::recv(handle_, buffer, (size_t)size, 0);
  return n >= 0 ? (int)n : translate_socket_error();
}

// Reads the present flags first, so that only O_NONBLOCK changes and the other status flags
// survive.
static bool set_nonblocking_flag(int handle, bool nonblocking) {
  int flags = fcntl(handle, F_GETFL, 0);
  if (flags < 0) return false;
  flags = nonblocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return fcntl(handle, F_SETFL, flags) == 0;
}

int brel_network_socket::set_blocking() {
  if (set_nonblocking_flag(handle_, false)) return 1;
  debug_report("Error in brel_network_socket::set_blocking(), setting blocking mode failed.", DEBUG_CAT_ERROR);
  return 0;
}

int brel_network_socket::set_nonblocking() {
  if (set_nonblocking_flag(handle_, true)) return 1;
  debug_report("Error in brel_network_socket::set_nonblocking(), setting nonblocking mode failed.", DEBUG_CAT_ERROR);
  return 0;
}

// From here on the object owns the descriptor and closes it in close or the destructor. Its
// blocking mode stays as it was.
void brel_network_socket::attach(int handle) {
  close();
  handle_ = handle;
}
