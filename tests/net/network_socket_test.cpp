/*
 * Checks the socket layer over real loopback connections: mapping errno to program codes,
 * converting addresses, connecting, reading and writing in plain TCP, and TLS handshakes with a
 * local test server. Plain tests connect to a loopback_listener, where the kernel completes a
 * connect before anyone calls accept, so one thread can play both ends. TLS tests rest on a
 * process-wide context that init_ssl builds and shutdown_ssl drops, and each test has to leave it
 * in order for the next. Tests that check messages capture the debug log first and close it before
 * reading the file.
 */
#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "support/debug_log.h"
#include "net/brel_network_socket.h"
#include "net/brel_tcp_socket.h"
#include "net/net_test_helpers.h"
#include "support/test_env.h"

using namespace skiff_test;

namespace {

// Several errno values share one code, such as ECONNABORTED and ECONNRESET at -21. Values without
// a code of their own, here ENOENT and EROFS, give -1, while 0 gives -2.
TEST(SocketErrors, ErrnoMapsOntoProgramCodes) {
  struct row {
    int error_number, code;
  } rows[] = {
      {0, -2},           {EBADF, -11},       {EINVAL, -11},        {ENOTSOCK, -11},      {EFAULT, -12},
      {EMFILE, -13},     {ENFILE, -13},      {ENOBUFS, -14},       {EMSGSIZE, -15},      {EADDRINUSE, -16},
      {EPIPE, -20},      {ESHUTDOWN, -20},   {ECONNABORTED, -21},  {ECONNRESET, -21},    {EHOSTDOWN, -22},
      {EHOSTUNREACH, -23}, {ENETDOWN, -24},  {ENETUNREACH, -25},   {ENETRESET, -26},     {EAGAIN, -30},
      {EWOULDBLOCK, -30}, {EINPROGRESS, -31}, {EINTR, -32},        {ECONNREFUSED, -40},  {ETIMEDOUT, -41},
      {EALREADY, -42},   {EISCONN, -43},     {ENOTCONN, -44},      {ENOENT, -1},         {EROFS, -1},
  };
  for (const row &r : rows) EXPECT_EQ(socket_error_from_errno(r.error_number), r.code) << "errno " << r.error_number;
  // The sweep also covers numbers the table above never yields, so a code wrongly counted as
  // transient shows up. Transient means the call may be tried again: -30 is, a refused connect at
  // -40 is not.
  for (int code = -50; code <= 0; ++code) {
    bool transient = code == -2 || code == -30 || code == -31 || code == -32;
    EXPECT_EQ(is_transient_socket_error(code) != 0, transient) << code;
  }
  EXPECT_STREQ(socket_error_text(-40), "connection refused");
  EXPECT_STREQ(socket_error_text(-99), "unknown error");
}

TEST(HostAddress, DottedAddressesAreConvertedDirectly) {
  // Four groups of digits are needed, each with a value of at most 255. The value decides, not the
  // number of digits: 0001 passes, 1000 does not.
  struct row {
    const char *text;
    bool dotted;
  } rows[] = {
      {"10.0.0.1", true},   {"255.255.255.255", true}, {"0.0.0.0", true},   {"010.000.000.001", true},
      {"10.0.0", false},    {"1..2.3", false},         {"256.1.1.1", false}, {"1.2.3.4.", false},
      {"1.2.3.4.5", false}, {".1.2.3", false},         {"1.2.3.x", false},   {"", false},
      {"0001.2.3.4", true}, {"1.2.3.4444", false},     {"1000.2.3.4", false},
  };
  for (const row &r : rows) EXPECT_EQ(is_dotted_ipv4(r.text) != 0, r.dotted) << r.text;

  sockaddr_in address{};
  ASSERT_EQ(resolve_host_address("10.0.0.1", &address), 1);
  EXPECT_EQ(address.sin_family, AF_INET);
  // The address is stored in network byte order; ntohl makes the comparison independent of the
  // machine. The first group, 10 or 0x0A, ends up in the top byte.
  EXPECT_EQ(ntohl(address.sin_addr.s_addr), 0x0A000001u);
}

TEST(HostAddress, OtherNamesGoToTheResolver) {
  sockaddr_in address{};
  ASSERT_EQ(resolve_host_address("localhost", &address), 1);
  EXPECT_EQ(ntohl(address.sin_addr.s_addr), 0x7F000001u);
  // The .invalid domain is reserved and never registered, so the lookup has to fail. Failure and a
  // null name both give 0, not a negative code.
  EXPECT_EQ(resolve_host_address("no-such-host.invalid", &address), 0);
  EXPECT_EQ(resolve_host_address(nullptr, &address), 0);
}

TEST(TcpSocket, RefusedConnectEndsClosedWithRefusedCode) {
  brel_tcp_socket socket;
  // unused_port closes its probe listener before it returns, so the kernel answers this connect
  // with a refusal at once and the 2000 ms are not used up.
  EXPECT_EQ(socket.connect_with_timeout(loopback_address(), unused_port(), 2000), -1);
  EXPECT_EQ(socket.last_error(), -40);
  EXPECT_EQ(socket.get_state(), TCP_STATE_CLOSED);
}

TEST(TcpSocket, UnansweredConnectTimesOut) {
  // With a backlog of 0 and one connection already queued, the next SYN goes unanswered.
  loopback_listener full(0);
  brel_tcp_socket filler;
  ASSERT_EQ(filler.connect_with_timeout(loopback_address(), full.port, 2000), 1);
  brel_tcp_socket socket;
  EXPECT_EQ(socket.connect_with_timeout(loopback_address(), full.port, 300), -1);
  // A connect that runs out of time reports the same code as ETIMEDOUT, so callers need not tell
  // the socket's own limit from the system's.
  EXPECT_EQ(socket.last_error(), -41);
  EXPECT_EQ(socket.get_state(), TCP_STATE_CLOSED);
  filler.close();
}

TEST(TcpSocket, NonblockingConnectIsCompletedByGetState) {
  loopback_listener listener;
  brel_tcp_socket socket;
  int started = socket.start_nonblocking_connect(loopback_address(), listener.port);
  // A loopback connect may finish at once, so a positive result is fine too. The check for a
  // second start only makes sense while the first is pending, which is what 0 stands for.
  ASSERT_GE(started, 0);
  // A second start while under way is refused without touching the attempt.
  if (started == 0) {
    EXPECT_EQ(socket.start_nonblocking_connect(loopback_address(), listener.port), -1);
    EXPECT_EQ(socket.last_error(), -31);
  }
  int state = 0;
  // Nothing else drives the attempt: each get_state call looks whether the connect has finished.
  // The 200 rounds of 5 ms allow about a second before the test gives up.
  for (int i = 0; i < 200 && !(state & TCP_STATE_CONNECTED); ++i) {
    state = socket.get_state();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The loop tests one bit, but this compares the whole value, so no other state bit may remain
  // set once the connect is complete.
  EXPECT_EQ(state, TCP_STATE_CONNECTED);
  EXPECT_EQ(socket.start_nonblocking_connect(loopback_address(), listener.port), -1);
  // A start on a connected socket gets the EISCONN code, -43, and not the -31 of an attempt still
  // under way.
  EXPECT_EQ(socket.last_error(), -43);
  socket.close();
}

TEST(TcpSocket, SslChoiceOnlyWhileClosed) {
  std::string log = capture_debug_log();
  loopback_listener listener;
  brel_tcp_socket socket;
  EXPECT_EQ(socket.enable_ssl(), 1);
  // Enabling twice still succeeds, but the second call leaves the "already SSL enabled" line that
  // is looked for below.
  EXPECT_EQ(socket.enable_ssl(), 1);
  EXPECT_EQ(socket.disable_ssl(), 1);
  ASSERT_EQ(socket.connect_with_timeout(loopback_address(), listener.port, 2000), 1);
  // Once connected, both calls return 0 and the socket keeps the plain mode it was connected with.
  EXPECT_EQ(socket.enable_ssl(), 0);
  EXPECT_FALSE(socket.ssl_enabled());
  EXPECT_EQ(socket.disable_ssl(), 0);
  socket.close();
  brel_client_debug_logfile_close();
  std::string text = read_file(log);
  EXPECT_NE(text.find("Error in brel_server_socket_writeable::make_ssl_capable(), socket already SSL enabled.\n"),
            std::string::npos);
  EXPECT_NE(text.find("Error in brel_tcp_socket::enable_ssl(), socket not in unconnected state.\n"),
            std::string::npos);
  EXPECT_NE(text.find("Error in brel_tcp_socket::disable_ssl(), socket not in unconnected state.\n"),
            std::string::npos);
}

// A plain connection whose server end the test holds.
struct plain_pair {
  // Declared before the client so that it is already listening when the constructor body connects.
  loopback_listener listener;
  brel_tcp_socket client;
  // Holds -1 while there is no server end. A test that closes it early must set it back to -1, or
  // the destructor would close a descriptor number that may by then belong to something else.
  int server = -1;
  plain_pair() {
    // The connect has to come first: accept_one blocks, and with a single thread nobody else could
    // make the connection it waits for.
    client.connect_with_timeout(loopback_address(), listener.port, 2000);
    server = listener.accept_one();
  }
  ~plain_pair() {
    if (server >= 0) close(server);
    client.close();
  }
  // A read result of 0 means nothing has arrived yet, so it is tried again, for about four seconds
  // in all. The first byte count or -1 ends the wait; 0 from here means that neither came.
  int read_until_result(char *buffer, int size) {
    for (int i = 0; i < 400; ++i) {
      int n = client.read_with_timeout(buffer, size, 10);
      if (n != 0) return n;
    }
    return 0;
  }
};

TEST(TcpSocket, PlainReadsSeeDataThenCleanEnd) {
  plain_pair pair;
  ASSERT_EQ(pair.client.get_state(), TCP_STATE_CONNECTED);
  char buffer[16];
  // A size of zero or a null buffer gives 0, the same as no data, and must not be taken for the
  // end of the connection.
  EXPECT_EQ(pair.client.nonblocking_read(buffer, 0), 0);
  EXPECT_EQ(pair.client.nonblocking_read(nullptr, 16), 0);
  EXPECT_EQ(pair.client.nonblocking_read(buffer, 16), 0);  // nothing there yet
  EXPECT_EQ(pair.client.get_state(), TCP_STATE_CONNECTED);

  ASSERT_EQ(write(pair.server, "hello", 5), 5);
  // TCP delivers the five bytes before the end of the stream, so closing right after the write
  // loses nothing: the next result is 5, and only the one after it is -1.
  close(pair.server);
  pair.server = -1;
  ASSERT_EQ(pair.read_until_result(buffer, sizeof(buffer)), 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_EQ(pair.read_until_result(buffer, sizeof(buffer)), -1);
  // The read result is -1 for a clean end and for an error alike; read_status tells them apart,
  // with 0 for the clean end.
  EXPECT_EQ(pair.client.read_status(), 0);
  EXPECT_EQ(pair.client.get_state(), TCP_STATE_CLOSED);
  EXPECT_EQ(pair.client.nonblocking_read(buffer, 16), -1);
  // Reading again after the close replaces that 0 with the ENOTCONN code, so the status has to be
  // looked at before the next read.
  EXPECT_EQ(pair.client.read_status(), -44);
  EXPECT_EQ(pair.client.nonblocking_write("x", 1), -1);
  EXPECT_EQ(pair.client.last_error(), -44);
}

TEST(TcpSocket, ResetGivesNegativeReadStatus) {
  plain_pair pair;
  // Lingering switched on with a time of zero makes close send a reset instead of an orderly end,
  // which the client sees as ECONNRESET, -21.
  linger abort_on_close{1, 0};
  setsockopt(pair.server, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof(abort_on_close));
  close(pair.server);
  pair.server = -1;
  char buffer[16];
  EXPECT_EQ(pair.read_until_result(buffer, sizeof(buffer)), -1);
  EXPECT_EQ(pair.client.read_status(), -21);
  EXPECT_EQ(pair.client.get_state(), TCP_STATE_CLOSED);
}

TEST(TcpSocket, WriteReportsAcceptedCountAndGoneConnection) {
  plain_pair pair;
  EXPECT_EQ(pair.client.write_with_timeout("abc", 3, 1000), 3);
  // Zero-filled and one byte longer than the data, so the text is terminated for the comparison.
  char buffer[4] = {};
  ASSERT_EQ(read(pair.server, buffer, 3), 3);
  EXPECT_STREQ(buffer, "abc");
  linger abort_on_close{1, 0};
  setsockopt(pair.server, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof(abort_on_close));
  close(pair.server);
  pair.server = -1;
  int result = 0;
  // The kernel may still accept a write before the reset has been noticed, so it takes repeated
  // writes to see the failure.
  for (int i = 0; i < 200 && result >= 0; ++i) result = pair.client.write_with_timeout("x", 1, 10);
  EXPECT_EQ(result, -1);
  // Only the sign is checked, as the loss can show up as a reset or as a broken pipe, which have
  // different codes.
  EXPECT_LT(pair.client.last_error(), 0);
  EXPECT_EQ(pair.client.get_state(), TCP_STATE_CLOSED);
}

// Gives each TLS test a context that trusts the test CA, set up before the body runs because the
// sockets in it need the context for their handshake.
class TlsSocket : public ::testing::Test {
 protected:
  void SetUp() override { trust_test_ca(); }
  void TearDown() override { shutdown_ssl(); }
};

// Reads until text has arrived or the connection ends; what was read.
std::string read_until(brel_tcp_socket &socket, const std::string &text) {
  std::string got;
  char buffer[64];
  // The search runs over everything gathered so far, so text that arrives split between two reads
  // is still found.
  for (int i = 0; i < 100 && got.find(text) == std::string::npos; ++i) {
    // A timeout returns 0 and appends nothing; the 100 rounds of 100 ms bound the wait to about
    // ten seconds.
    int n = socket.read_with_timeout(buffer, sizeof(buffer), 100);
    if (n < 0) break;
    got.append(buffer, n);
  }
  return got;
}

TEST_F(TlsSocket, VerifiedHandshakeCarriesDataBothWays) {
  const char *serve_once = R"({"send": "hello\n"}, {"expect": "^ping$"}, {"send": "pong\n"})";
  // The script plays the same exchange twice with an accept step in between, one exchange for each
  // row below.
  test_game_server server(std::string("[") + serve_once + R"(, {"accept": true}, )" + serve_once + "]");
  ASSERT_GT(server.port(), 0);
  // The rows pair a host name with the nonblocking path and an address with the blocking one, so
  // both ways to match a certificate and both ways to connect are covered.
  struct row {
    const char *name;
    bool blocking;
  } rows[] = {{"localhost", false}, {"127.0.0.1", true}};
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    brel_tcp_socket socket;
    socket.enable_ssl();
    socket.set_peer_name(r.name);
    if (r.blocking) {
      ASSERT_EQ(socket.connect_with_timeout(loopback_address(), server.port(), 5000), 1);
    } else {
      // Connect and handshake advance through get_state alone.
      ASSERT_GE(socket.start_nonblocking_connect(loopback_address(), server.port()), 0);
      int state = 0;
      // Stops on closed as well, so a failed handshake is reported at once instead of after all
      // 1000 rounds.
      for (int i = 0; i < 1000 && state != TCP_STATE_CONNECTED && state != TCP_STATE_CLOSED; ++i) {
        state = socket.get_state();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ASSERT_EQ(state, TCP_STATE_CONNECTED) << socket.last_error();
    }
    EXPECT_EQ(read_until(socket, "hello\n"), "hello\n");
    EXPECT_EQ(socket.write_with_timeout("ping\n", 5, 5000), 5);
    // Makes sure the server got the ping, so that a missing pong cannot be blamed on the write.
    ASSERT_TRUE(server.wait_for_received("ping\n", 5000));
    EXPECT_EQ(read_until(socket, "pong\n"), "pong\n");
    socket.close();
  }
}

TEST_F(TlsSocket, UntrustedOrMisnamedServersEndTheHandshake) {
  std::string log = capture_debug_log();
  // The first three rows present a bad certificate under the right name; the last three present
  // the good one while the socket expects a name it does not carry, or no name at all.
  struct row {
    const char *certificate;
    const char *peer_name;
    const char *reason;
  } rows[] = {
      {"selfsigned", "localhost", "self-signed"},
      {"expired", "localhost", "expired"},
      {"wronghost", "localhost", "names another host"},
      {"server", "other.invalid", "connected to another name"},
      {"server", "10.9.8.7", "connected to another address"},
      {"server", "", "no name to verify"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.reason);
    test_game_server server("[]", r.certificate);
    ASSERT_GT(server.port(), 0);
    brel_tcp_socket socket;
    socket.enable_ssl();
    socket.set_peer_name(r.peer_name);
    EXPECT_EQ(socket.connect_with_timeout(loopback_address(), server.port(), 5000), -1);
    // Every refusal ends in the same code, -21, so the cause can only be told from the log, which
    // is checked after the loop.
    EXPECT_EQ(socket.last_error(), -21);
    EXPECT_NE(socket.get_state(), TCP_STATE_CONNECTED);
    socket.close();
  }
  brel_client_debug_logfile_close();
  std::string text = read_file(log);
  // Five texts serve six rows: "hostname mismatch" covers both the wronghost certificate and the
  // other.invalid name.
  for (const char *reason : {"certificate has expired", "self-signed certificate", "hostname mismatch",
                             "IP address mismatch", "no valid server name to verify"})
    EXPECT_NE(text.find(reason), std::string::npos) << reason << " in\n" << text;
}

// The lowest version holds by itself: a system configuration whose security
// level still allows the old versions must not bring them back.
TEST_F(TlsSocket, ServersBelowTls12AreRefused) {
  // Level 0 lifts the limits that OpenSSL's security level puts on old protocol versions, so the
  // refusal below cannot come from there.
  SSL_CTX_set_security_level(brel_ssl_context(), 0);
  test_game_server server(R"([{"send": "hello\n"}])", "server", test_game_server::tls_1_1);
  ASSERT_GT(server.port(), 0);
  brel_tcp_socket socket;
  socket.enable_ssl();
  socket.set_peer_name("localhost");
  EXPECT_EQ(socket.connect_with_timeout(loopback_address(), server.port(), 5000), -1);
  EXPECT_EQ(socket.last_error(), -21);
  socket.close();
}

TEST_F(TlsSocket, SilentServerHitsTheHandshakeLimit) {
  // The kernel completes the TCP connect from the backlog, but nobody ever answers the client's
  // first handshake message.
  loopback_listener never_accepts(1);
  brel_tcp_socket socket;
  socket.enable_ssl();
  socket.set_peer_name("localhost");
  // Far shorter than the 5000 ms given to the connect call, so the time waited shows which of the
  // two limits ended it.
  socket.set_handshake_timeout(300);
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(socket.connect_with_timeout(loopback_address(), never_accepts.port, 5000), -1);
  auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(socket.last_error(), -41);
  // The limit holds: far below the connect limit, however slow the machine.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), 4000);
  socket.close();
}

TEST(TlsContext, UnreadableExtraAnchorIsLoggedAndOnlyTheSystemStoreCounts) {
  std::string log = capture_debug_log();
  // Has to be set before init_ssl, which reads the file. A file that cannot be loaded is logged,
  // yet init_ssl still returns 1.
  setenv("SKIFF_CA_FILE", "/nonexistent/ca.pem", 1);
  EXPECT_EQ(init_ssl(), 1);
  test_game_server server("[]");
  brel_tcp_socket socket;
  socket.enable_ssl();
  socket.set_peer_name("localhost");
  // The system's store does not know the test CA, so the server's certificate cannot be verified
  // and the handshake fails.
  EXPECT_EQ(socket.connect_with_timeout(loopback_address(), server.port(), 5000), -1);
  socket.close();
  // Without the fixture the test cleans up for itself; a path left behind would be picked up by
  // the next init_ssl that does not set its own.
  unsetenv("SKIFF_CA_FILE");
  shutdown_ssl();
  brel_client_debug_logfile_close();
  EXPECT_NE(read_file(log).find("Error in init_ssl(), unable to load trusted certificates from '/nonexistent/ca.pem'.\n"),
            std::string::npos);
}

TEST(TlsWithoutContext, HandshakeCannotStartAndSocketStaysUnconnected) {
  // Drops a context that an earlier test may have left, so the outcome does not depend on test
  // order.
  shutdown_ssl();
  loopback_listener listener;
  brel_tcp_socket socket;
  socket.enable_ssl();
  socket.set_peer_name("localhost");
  // The result is 0 here, unlike the -1 of a refused, timed out or unverified connection.
  EXPECT_EQ(socket.connect_with_timeout(loopback_address(), listener.port, 2000), 0);
  EXPECT_EQ(socket.get_state() & TCP_STATE_CONNECTED, 0);
  socket.close();
}

}  // namespace
