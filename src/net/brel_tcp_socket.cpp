#include "net/brel_tcp_socket.h"

#include <cerrno>
#include <chrono>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <poll.h>
#include <sys/socket.h>

#include "support/debug_log.h"
#include "net/brel_ssl_context.h"

namespace {

enum wait_result { WAIT_EXCEPTION = -2, WAIT_FAILED = -1, WAIT_NOTHING = 0, WAIT_READY = 1 };

int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The error a failed connect left on the socket, as a code; 0 when none.
int pending_socket_error(int handle) {
  int error_number = 0;
  socklen_t size = sizeof(error_number);
  if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &error_number, &size) != 0) return translate_socket_error();
  return error_number ? socket_error_from_errno(error_number) : 0;
}

// A peer that closed the stream without a TLS close message ends it cleanly too.
bool is_end_of_stream(int ssl_error, int saved_errno) {
  if (ssl_error == SSL_ERROR_ZERO_RETURN) return true;
  unsigned long queued = ERR_peek_error();
  if (ssl_error == SSL_ERROR_SYSCALL && saved_errno == 0 && queued == 0) return true;
#ifdef SSL_R_UNEXPECTED_EOF_WHILE_READING
  if (ssl_error == SSL_ERROR_SSL && ERR_GET_REASON(queued) == SSL_R_UNEXPECTED_EOF_WHILE_READING) return true;
#endif
  return false;
}

}  // namespace

brel_tcp_socket::brel_tcp_socket()
    : ssl_(nullptr),
      ssl_enabled_(false),
      peer_address_{},
      state_(TCP_STATE_CLOSED),
      read_status_(0),
      last_error_(0),
      last_ssl_error_(0),
      handshake_timeout_ms_(default_handshake_timeout_ms) {}

brel_tcp_socket::~brel_tcp_socket() {
  if (socket_.is_open()) {
    debug_report("Error in ~brel_tcp_socket(), socket not closed.", DEBUG_CAT_ERROR);
    close();
  }
  if (ssl_) SSL_free(ssl_);
}

int brel_tcp_socket::enable_ssl() {
  if (state_ != TCP_STATE_CLOSED) {
    debug_report("Error in brel_tcp_socket::enable_ssl(), socket not in unconnected state.", DEBUG_CAT_ERROR);
    return 0;
  }
  if (ssl_enabled_) {
    debug_report("Error in brel_server_socket_writeable::make_ssl_capable(), socket already SSL enabled.",
                 DEBUG_CAT_ERROR);
    return 1;
  }
  ssl_enabled_ = true;
  return 1;
}

int brel_tcp_socket::disable_ssl() {
  if (state_ != TCP_STATE_CLOSED) {
    debug_report("Error in brel_tcp_socket::disable_ssl(), socket not in unconnected state.", DEBUG_CAT_ERROR);
    return 0;
  }
  ssl_enabled_ = false;
  if (ssl_) SSL_free(ssl_);
  ssl_ = nullptr;
  return 1;
}

void brel_tcp_socket::set_peer_name(const char *host) { peer_name_ = host ? host : ""; }

void brel_tcp_socket::close() {
  state_ = TCP_STATE_CLOSED;
  socket_.close();
}

int brel_tcp_socket::fail_and_close(int code) {
  last_error_ = code;
  close();
  return -1;
}

int brel_tcp_socket::attach_connected(int handle) {
  if (state_ != TCP_STATE_CLOSED || handle < 0) return 0;
  disable_ssl();
  socket_.attach(handle);
  socket_.set_nonblocking();
  state_ = TCP_STATE_CONNECTED;
  read_status_ = 0;
  last_error_ = 0;
  return 1;
}

int brel_tcp_socket::wait_for(bool for_write, int milliseconds, int *code) {
  pollfd entry{socket_.handle(), (short)(for_write ? POLLOUT : POLLIN), 0};
  int ready = poll(&entry, 1, milliseconds < 0 ? -1 : milliseconds);
  if (ready < 0) {
    *code = translate_socket_error();
    return is_transient_socket_error(*code) ? WAIT_NOTHING : WAIT_FAILED;
  }
  if (ready == 0) return WAIT_NOTHING;
  int pending = pending_socket_error(socket_.handle());
  if (pending != 0 || (entry.revents & (POLLERR | POLLNVAL))) {
    *code = pending != 0 ? pending : SOCKERR_RESET;
    return WAIT_EXCEPTION;
  }
  // A hang-up ends a write; a read still finds the end of the stream.
  if ((entry.revents & POLLHUP) && for_write) {
    *code = SOCKERR_RESET;
    return WAIT_EXCEPTION;
  }
  return WAIT_READY;
}

int brel_tcp_socket::start_nonblocking_connect(const sockaddr_in &address, int port) {
  if (state_ & (TCP_STATE_CONNECTING | TCP_STATE_HANDSHAKING)) {
    last_error_ = SOCKERR_IN_PROGRESS;
    return -1;
  }
  if (state_ & TCP_STATE_CONNECTED) {
    last_error_ = SOCKERR_IS_CONNECTED;
    return -1;
  }
  if (socket_.is_open()) {
    debug_report("Error in brel_tcp_socket::start_nonblocking_connect(), socket not closed.", DEBUG_CAT_ERROR);
    socket_.close();
  }
  if (socket_.create() < 0) {
    debug_report("Error in brel_tcp_socket::start_nonblocking_connect(), unable to create new socket?",
                 DEBUG_CAT_RESOURCE);
    last_error_ = SOCKERR_NO_DESCRIPTORS;
    return -1;
  }
  state_ = TCP_STATE_CONNECTING;
  read_status_ = 0;
  peer_address_ = address;
  peer_address_.sin_port = htons((uint16_t)port);
  socket_.set_nonblocking();
  int result = socket_.connect(peer_address_);
  if (result == 1 || result == SOCKERR_IS_CONNECTED) {
    last_error_ = 0;
    return ssl_try_connect(false);
  }
  if (is_transient_socket_error(result) || result == SOCKERR_ALREADY) {
    last_error_ = result;
    return 0;
  }
  // The code stays in last_error; the result keeps the -1 every caller tests for.
  return fail_and_close(result);
}

int brel_tcp_socket::connect_with_timeout(const sockaddr_in &address, int port, int milliseconds) {
  int result = start_nonblocking_connect(address, port);
  if (result != 0) return result;
  // Connected at once, handshake under way: finish it within its own limit.
  if (state_ == TCP_STATE_HANDSHAKING) return run_handshake_until_done();
  int code = SOCKERR_UNKNOWN;
  switch (wait_for(true, milliseconds, &code)) {
    case WAIT_READY: return ssl_try_connect(true);
    case WAIT_EXCEPTION: return fail_and_close(code);
    case WAIT_NOTHING: return fail_and_close(SOCKERR_TIMEOUT);
    default: return fail_and_close(SOCKERR_UNKNOWN);
  }
}

int brel_tcp_socket::advance_connect() {
  if (state_ & TCP_STATE_CONNECTED) {
    last_error_ = SOCKERR_IS_CONNECTED;
    return -1;
  }
  if (state_ & TCP_STATE_HANDSHAKING) {
    if (handshake_failed_) {
      last_error_ = SOCKERR_RESET;
      return -1;
    }
    return ssl_retry_connect();
  }
  if (state_ & TCP_STATE_CLOSED) {
    last_error_ = SOCKERR_NOT_CONNECTED;
    return -1;
  }
  int code = 0;
  switch (wait_for(true, 0, &code)) {
    case WAIT_READY: return ssl_try_connect(false);
    case WAIT_NOTHING: return 0;
    default: return fail_and_close(code);
  }
}

int brel_tcp_socket::get_state() {
  if (state_ & (TCP_STATE_CONNECTING | TCP_STATE_HANDSHAKING)) advance_connect();
  return state_;
}

int brel_tcp_socket::ssl_try_connect(bool blocking) {
  if (!ssl_enabled_) {
    state_ = TCP_STATE_CONNECTED;
    return 1;
  }
  const char *problem = nullptr;
  handshake_failed_ = false;
  certificate_error_ = 0;
  if (state_ != TCP_STATE_CONNECTING) {
    problem = "Error in brel_tcp_socket::ssl_try_connect(), socket not in connecting state.";
  } else {
    if (ssl_) SSL_free(ssl_);
    ERR_clear_error();
    ssl_ = brel_ssl_context() ? SSL_new(brel_ssl_context()) : nullptr;
    if (!ssl_) {
      debug_report("Unable to allocate SSL struct in brel_tcp_socket::ssl_try_connect(), did you run "
                   "brel_ssl_startup()?",
                   DEBUG_CAT_ERROR);
      report_ssl_error(0);
      return 0;
    }
    SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_set_cipher_list(ssl_, brel_ssl_cipher_list) != 1) {
      problem = "Error in brel_tcp_socket::ssl_try_connect(), unable to set cipher list?";
    } else if (peer_name_.empty() || SSL_set1_host(ssl_, peer_name_.c_str()) != 1) {
      problem = "Error in brel_tcp_socket::ssl_try_connect(), no valid server name to verify.";
    } else if (!is_dotted_ipv4(peer_name_.c_str()) && SSL_set_tlsext_host_name(ssl_, peer_name_.c_str()) != 1) {
      problem = "Error in brel_tcp_socket::ssl_try_connect(), unable to set server name indication?";
    } else if (SSL_set_fd(ssl_, socket_.handle()) != 1) {
      problem = "Error in brel_tcp_socket::ssl_try_connect(), set_fd failed?";
    }
  }
  if (problem) {
    debug_report(problem, DEBUG_CAT_ERROR);
    ERR_clear_error();
    return fail_and_close(SOCKERR_RESET);
  }
  state_ = TCP_STATE_HANDSHAKING;
  return blocking ? run_handshake_until_done() : ssl_retry_connect();
}

// The blocking handshake: handshake steps and waits until it ends or its time is up,
// so a server that never answers cannot hold the caller for good.
int brel_tcp_socket::run_handshake_until_done() {
  int limit = handshake_timeout_ms_ > 0 ? handshake_timeout_ms_ : default_handshake_timeout_ms;
  int64_t deadline = steady_ms() + limit;
  for (;;) {
    int result = ssl_retry_connect();
    if (result != 0) return result;
    int64_t remaining = deadline - steady_ms();
    if (remaining <= 0) {
      debug_report("Warning in brel_tcp_socket::ssl_try_connect(), handshake timed out.", DEBUG_CAT_WARN80);
      last_error_ = SOCKERR_TIMEOUT;
      return -1;
    }
    int code = 0;
    int waited = wait_for(last_ssl_error_ == SSL_ERROR_WANT_WRITE, (int)remaining, &code);
    if (waited < 0) {
      last_error_ = code;
      return -1;
    }
  }
}

int brel_tcp_socket::ssl_retry_connect() {
  if (!ssl_) {
    debug_report("Error in brel_tcp_socket::ssl_retry_connect(), NULL ssl context?", DEBUG_CAT_ERROR);
    last_error_ = SOCKERR_RESET;
    return -1;
  }
  ERR_clear_error();
  errno = 0;
  int result = SSL_connect(ssl_);
  if (result == 1) {
    state_ = TCP_STATE_CONNECTED;
    return 1;
  }
  int kind = SSL_get_error(ssl_, result);
  last_ssl_error_ = kind;
  if (kind == SSL_ERROR_WANT_READ || kind == SSL_ERROR_WANT_WRITE) return 0;
  handshake_failed_ = true;
  long verified = SSL_get_verify_result(ssl_);
  if (verified != X509_V_OK) certificate_error_ = verified;
  if (verified != X509_V_OK)
    debug_reportf(DEBUG_CAT_WARN80, "Warning in brel_tcp_socket::ssl_retry_connect(), server certificate refused: %s.",
                  X509_verify_cert_error_string(verified));
  if (result == 0) {
    debug_report("Warning in brel_tcp_socket::ssl_retry_connect(), SSL connect failed due to protocol issue.",
                 DEBUG_CAT_WARN80);
  } else if (kind == SSL_ERROR_ZERO_RETURN) {
    debug_report("Controlled ssl close in brel_tcp_socket::ssl_retry_connect(), bailing.", DEBUG_CAT_WARN80);
  } else {
    debug_report("SSL connect failed in brel_tcp_socket::ssl_retry_connect().", DEBUG_CAT_WARN80);
    report_ssl_error(kind);
  }
  ERR_clear_error();
  last_error_ = SOCKERR_RESET;
  return -1;
}

int brel_tcp_socket::nonblocking_read(void *buffer, int size) {
  if (!(state_ & TCP_STATE_CONNECTED)) {
    read_status_ = SOCKERR_NOT_CONNECTED;
    return -1;
  }
  if (!buffer || size <= 0) return 0;
  if (ssl_enabled_ && ssl_) {
    ERR_clear_error();
    errno = 0;
    int count = SSL_read(ssl_, buffer, size);
    if (count > 0) return count;
    int saved_errno = errno;
    int kind = SSL_get_error(ssl_, count);
    if (kind == SSL_ERROR_WANT_READ || kind == SSL_ERROR_WANT_WRITE) return 0;
    if (is_end_of_stream(kind, saved_errno)) {
      ERR_clear_error();
      read_status_ = 0;
    } else {
      debug_report("Unexpected ssl close in brel_tcp_socket::nonblocking_read().", DEBUG_CAT_NOTE);
      report_ssl_error(kind);
      read_status_ = SOCKERR_RESET;
    }
    close();
    return -1;
  }
  int count = socket_.receive(buffer, size);
  if (count > 0) return count;
  read_status_ = count;  // 0: the peer ended the stream
  if (count < 0 && is_transient_socket_error(count)) return 0;
  close();
  return -1;
}

int brel_tcp_socket::nonblocking_write(const void *data, int length) {
  if (!(state_ & TCP_STATE_CONNECTED)) {
    last_error_ = SOCKERR_NOT_CONNECTED;
    return -1;
  }
  if (!data || length <= 0) return 0;
  if (ssl_enabled_ && ssl_) {
    ERR_clear_error();
    errno = 0;
    int count = SSL_write(ssl_, data, length);
    if (count > 0) return count;
    int kind = SSL_get_error(ssl_, count);
    if (kind == SSL_ERROR_WANT_READ || kind == SSL_ERROR_WANT_WRITE) return 0;
    if (kind == SSL_ERROR_ZERO_RETURN) {
      debug_report("Clean SSL shutdown in brel_tcp_socket::nonblocking_write().", DEBUG_CAT_NOTE);
      last_error_ = 0;
    } else {
      debug_report("Unexpected ssl close in brel_tcp_socket::nonblocking_write().", DEBUG_CAT_NOTE);
      report_ssl_error(kind);
      last_error_ = SOCKERR_RESET;
    }
    ERR_clear_error();
    close();
    return -1;
  }
  int count = socket_.send(data, length);
  if (count >= 0) return count;
  last_error_ = count;
  if (is_transient_socket_error(count)) return 0;
  close();
  return -1;
}

int brel_tcp_socket::read_with_timeout(void *buffer, int size, int milliseconds) {
  if (!(state_ & TCP_STATE_CONNECTED)) {
    read_status_ = SOCKERR_NOT_CONNECTED;
    return -1;
  }
  if (!buffer || size <= 0) return 0;
  if (ssl_enabled_) {
    int result = nonblocking_read(buffer, size);
    if (result != 0) return result;
  }
  int code = 0;
  switch (wait_for(false, milliseconds, &code)) {
    case WAIT_READY: return nonblocking_read(buffer, size);
    case WAIT_NOTHING: return 0;
    default:
      read_status_ = code;
      close();
      return -1;
  }
}

int brel_tcp_socket::write_with_timeout(const void *data, int length, int milliseconds) {
  if (!(state_ & TCP_STATE_CONNECTED)) {
    last_error_ = SOCKERR_NOT_CONNECTED;
    return -1;
  }
  if (!data || length <= 0) return 0;
  int code = 0;
  switch (wait_for(true, milliseconds, &code)) {
    case WAIT_READY: return nonblocking_write(data, length);
    case WAIT_NOTHING: return 0;
    default: return fail_and_close(code);
  }
}
