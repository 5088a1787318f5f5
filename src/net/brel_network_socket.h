// One operating-system stream socket, with the system's error numbers turned
// into the program's own negative socket error codes.
#pragma once

#include <netinet/in.h>

// Socket error codes. -2, -30, -31 and -32 are transient: an operation that ends
// with one of them has not failed, it has just not happened yet.
enum brel_socket_error : int {
  SOCKERR_UNKNOWN = -1,
  SOCKERR_NO_ERROR = -2,
  SOCKERR_UNINITIALIZED = -10,
  SOCKERR_BAD_ARGUMENT = -11,
  SOCKERR_FAULT = -12,
  SOCKERR_NO_DESCRIPTORS = -13,
  SOCKERR_NO_BUFFER_SPACE = -14,
  SOCKERR_TOO_BIG = -15,
  SOCKERR_ADDRESS_IN_USE = -16,
  SOCKERR_BROKEN_PIPE = -20,
  SOCKERR_RESET = -21,
  SOCKERR_HOST_DOWN = -22,
  SOCKERR_HOST_UNREACHABLE = -23,
  SOCKERR_NETWORK_DOWN = -24,
  SOCKERR_NETWORK_UNREACHABLE = -25,
  SOCKERR_NETWORK_RESET = -26,
  SOCKERR_WOULD_BLOCK = -30,
  SOCKERR_IN_PROGRESS = -31,
  SOCKERR_INTERRUPTED = -32,
  SOCKERR_REFUSED = -40,
  SOCKERR_TIMEOUT = -41,
  SOCKERR_ALREADY = -42,
  SOCKERR_IS_CONNECTED = -43,
  SOCKERR_NOT_CONNECTED = -44,
};

// The code for a system error number.
int socket_error_from_errno(int error_number);
// The code for the calling thread's current errno.
int translate_socket_error();
int is_transient_socket_error(int code);
const char *socket_error_text(int code);

// Once per process: makes writes to a closed peer fail with an error instead of
// ending the process. Always succeeds here; kept so every socket user calls it.
int check_socket_stack_startup();

// 1 when text is four decimal numbers 0..255 joined by three dots (4..12 digits).
int is_dotted_ipv4(const char *text);
// Fills family and address (not the port) of out; 1 on success, 0 on failure.
int resolve_host_address(const char *host, sockaddr_in *out);

class brel_network_socket {
 public:
  brel_network_socket();
  ~brel_network_socket();
  brel_network_socket(const brel_network_socket &) = delete;
  brel_network_socket &operator=(const brel_network_socket &) = delete;

  // Each returns 1 (or a byte count) on success, or a negative socket error code.
  int create();
  int close();
  bool is_open() const { return handle_ >= 0; }
  int connect(const sockaddr_in &address);
  int send(const void *data, int length);
  // A byte count, 0 when the peer ended the stream, or a negative code.
  int receive(void *buffer, int size);
  // 1 on success, 0 on failure (logged).
  int set_blocking();
  int set_nonblocking();

  int handle() const { return handle_; }
  // Takes over an open descriptor (closing any held one).
  void attach(int handle);

 private:
  int handle_;
};
