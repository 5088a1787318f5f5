/*
 * Drives a game connection tick by tick and checks what it buffers, sends, receives and reports to
 * its observer. The buffer and ping tests need no peer, the stream tests use a local socket pair,
 * and the TLS tests connect to a scripted server found through environment variables. Progress
 * happens inside socket_handler(), so a test calls it until a condition holds, or a fixed number
 * of times to show that nothing more is reported. Time limits are tested with a hand-moved clock
 * where real waiting would be slow or unreliable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "support/debug_log.h"
#include "net/brel_game_connection.h"
#include "net/brel_outgoing_buffer.h"
#include "net/net_test_helpers.h"
#include "net/recording_connection_observer.h"
#include "support/test_env.h"

using namespace skiff_test;

namespace {

// The id in the middle must match the one the connect test passes to set_installation_id().
const std::string kIdentification = "_Skiff abc123 1.095-w32-test2\n";
const char *const kDisconnectTail =
    "\n\n{0,55}To log in again, type '{1,51}connect{0,55}' or use the {1,51}File / Connect{0,55} menu option.\n"
    "{0,55}\n";

// The returned function holds a pointer to this object, so the clock must outlive the connection
// and stay where it is. Time stands still until a test changes `now`.
struct fake_clock {
  int64_t now = 1000;
  brel_game_connection::millisecond_clock function() {
    return [this] { return now; };
  }
};

// Restores the debug level when the test ends, even if a failed assertion leaves it early.
struct level_guard {
  int saved = get_debug_level();
  ~level_guard() { set_debug_level(saved); }
};

// Ticks before testing the condition, so at least one tick runs even if the condition already
// holds. The timeout adds up the 5 ms sleeps and not the time spent in the handler: the default
// 8000 allows 1600 ticks and may last longer in real time.
template <typename Predicate>
bool tick_until(brel_game_connection &connection, Predicate done, int timeout_ms = 8000) {
  for (int waited = 0; waited < timeout_ms; waited += 5) {
    connection.socket_handler();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Used after an event has been reported, to give a second, unwanted report the chance to appear.
void tick(brel_game_connection &connection, int times) {
  for (int i = 0; i < times; ++i) {
    connection.socket_handler();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A line that does not fit with its line feed is refused whole: a cut line would
// reach the server glued to the next command.
TEST(OutgoingBuffer, LineThatDoesNotFitIsRefusedWholeAndLaterLinesStayWhole) {
  level_guard guard;
  std::string log = capture_debug_log();
  set_debug_level(2);
  recording_connection_observer observer;
  brel_game_connection connection(observer);
  auto buffered = [&] { return std::string(connection.outgoing().data(), connection.outgoing().fill()); };

  // Exactly the room left, line feed included: stored whole.
  std::string exact(brel_outgoing_buffer::capacity - 1, 'a');
  // capacity - 1 characters plus the line feed fill the buffer to the last byte.
  connection.send_raw_line(exact.c_str());
  EXPECT_EQ(buffered(), exact + "\n");
  // Empties the buffer, so the sums below start from zero.
  connection.reset_connection_state();

  connection.send_raw_line("say hello");
  // "say hello" takes 10 bytes with its line feed and the filler takes capacity - 15 with its own,
  // which leaves exactly 5 bytes free.
  std::string filler(brel_outgoing_buffer::capacity - 10 - 6, 'b');
  connection.send_raw_line(filler.c_str());
  const std::string before = buffered();
  connection.send_raw_line("say hi");  // 7 bytes with its line feed, 5 left
  EXPECT_EQ(buffered(), before);
  connection.send_raw_line("look");  // 5 bytes: still fits whole
  EXPECT_EQ(buffered(), before + "look\n");
  EXPECT_EQ(connection.outgoing().fill(), brel_outgoing_buffer::capacity);
  // Even an empty line needs one byte for its line feed, and the buffer is now full, so this is
  // the second refusal.
  connection.send_raw_line("");
  EXPECT_EQ(buffered(), before + "look\n");

  brel_client_debug_logfile_close();
  std::string message = "Error in append_outgoing_string() - not enough space in outgoing buffer?\n";
  std::string text = read_file(log);
  // Two lines were refused, "say hi" and the empty one, so the message must stand twice in a row
  // and not three times.
  EXPECT_NE(text.find(message + message), std::string::npos) << text;
  EXPECT_EQ(text.find(message + message + message), std::string::npos) << text;
}

// The remaining bytes must move up to data(), and later appends must follow them: after 3 of 10
// bytes are consumed, 7 remain, and "ab" makes 9, which the last consume empties.
TEST(OutgoingBuffer, ConsumingPartOfTheBufferKeepsTheRestInOrder) {
  brel_outgoing_buffer buffer;
  buffer.append("0123456789", 10);
  buffer.consume(3);
  EXPECT_EQ(std::string(buffer.data(), buffer.fill()), "3456789");
  buffer.append("ab", 2);
  EXPECT_EQ(std::string(buffer.data(), buffer.fill()), "3456789ab");
  buffer.consume(9);
  EXPECT_EQ(buffer.fill(), 0);
}

TEST(Ping, OnlyWhileLoggedInAndTimedFromTheLastOne) {
  fake_clock clock;
  recording_connection_observer observer;
  brel_game_connection connection(observer, clock.function());
  auto sent = [&] { return std::string(connection.outgoing().data(), connection.outgoing().fill()); };

  // Neither the initial state nor LOGIN_CREATING may send a ping, so the buffer stays empty
  // through both calls.
  connection.send_ping();
  connection.set_login_state(LOGIN_CREATING);
  connection.send_ping();
  EXPECT_EQ(sent(), "");

  connection.set_login_state(LOGIN_LOGGED_IN);
  connection.send_ping();
  EXPECT_EQ(sent(), "skping\n");
  clock.now += 250;
  EXPECT_EQ(connection.ping_elapsed_ms(), 250);
  // A second ping restarts the measurement without waiting for an answer to the first, so the
  // elapsed time drops from 250 to 0.
  connection.send_ping();
  EXPECT_EQ(connection.ping_elapsed_ms(), 0);
  EXPECT_EQ(sent(), "skping\nskping\n");

  // The buffer still holds the two earlier pings because nothing has written them out; the check
  // is that no third one joins them.
  connection.set_login_state(LOGIN_LOGGED_OFF);
  connection.send_ping();
  EXPECT_EQ(sent(), "skping\nskping\n");
}

// A game connection over a socketpair; the test holds the server end.
struct socketpair_link {
  // The observer and clock are declared before the connection that refers to them, so they are
  // built first and destroyed last.
  recording_connection_observer observer;
  fake_clock clock;
  brel_game_connection connection{observer, clock.function()};
  int server = -1;
  explicit socketpair_link(int buffer_size = 0) {
    int ends[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
    // Small buffers on both ends make one large write fall short; with size 0 the system defaults
    // stay.
    if (buffer_size > 0) {
      setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &buffer_size, sizeof(buffer_size));
      setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &buffer_size, sizeof(buffer_size));
    }
    // Without this, drain() would block in read() once the socket is empty instead of returning
    // what it has.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    server = ends[1];
    connection.attach_plain_stream(ends[0]);
    connection.socket_handler();  // the first tick only notes the connection
  }
  // A test that closes the server end itself sets `server` to -1, which keeps the descriptor from
  // being closed twice.
  ~socketpair_link() {
    if (server >= 0) close(server);
  }
  // Stops at the end of the stream or at an error, which includes the one a non-blocking socket
  // gives when no data is ready.
  std::string drain() {
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(server, buffer, sizeof(buffer))) > 0) got.append(buffer, n);
    return got;
  }
};

TEST(GameConnectionStream, PartialWritesDeliverEverythingInOrder) {
  socketpair_link link(2048);
  std::string command;
  // The pattern repeats after 23 characters, which does not divide a block of 2048, so such a
  // block lost or out of place would break the sequence.
  for (int i = 0; i < 9000; ++i) command.push_back((char)('A' + i % 23));
  link.connection.send_raw_line(command.c_str());
  link.connection.socket_handler();
  // The command is 9001 bytes with its line feed. After one tick some must have gone out and some
  // must remain, otherwise the partial write was not exercised.
  int left = link.connection.outgoing().fill();
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 9001);
  std::string got = link.drain();
  // Draining between ticks makes room for the next part. The limit of 500 rounds turns a stalled
  // connection into a failed comparison instead of an endless loop.
  for (int i = 0; i < 500 && got.size() < 9001; ++i) {
    link.connection.socket_handler();
    got += link.drain();
  }
  EXPECT_EQ(got, command + "\n");
  EXPECT_EQ(link.connection.outgoing().fill(), 0);
}

TEST(GameConnectionStream, FloodIsReadAcrossTicksWithinTheTimeBudget) {
  socketpair_link link;
  // Each chunk "takes" 5 ms of parsing: a tick stops after the second.
  link.observer.on_chunk = [&](int) { link.clock.now += 5; };
  std::string flood;
  // Multiplying by 7 runs through all 256 byte values, zero included, so reading that treats the
  // data as text would show up in the comparison.
  for (int i = 0; i < 60000; ++i) flood.push_back((char)(i * 7));
  ASSERT_EQ(write(link.server, flood.data(), flood.size()), (ssize_t)flood.size());
  link.connection.send_raw_line("look");

  link.connection.socket_handler();
  // The clock goes from 1000 to 1005 after the first chunk and to 1010 after the second, where
  // reading stops although more data is waiting.
  EXPECT_EQ(link.observer.chunks, 2);
  EXPECT_LT(link.observer.received.size(), flood.size());
  EXPECT_TRUE(link.connection.input_waiting());
  EXPECT_EQ(link.drain(), "look\n");  // the write step still ran

  for (int i = 0; i < 20 && link.observer.received.size() < flood.size(); ++i) link.connection.socket_handler();
  EXPECT_EQ(link.observer.received, flood);
  EXPECT_EQ(link.observer.count("Connection"), 0);
  // A run that empties the socket within its time leaves nothing waiting.
  link.observer.on_chunk = nullptr;
  // With no callback the clock stands still, so this run cannot end by running out of time.
  link.connection.socket_handler();
  EXPECT_FALSE(link.connection.input_waiting());
}

TEST(GameConnectionStream, PeerEndingTheStreamIsReportedOnceAndResetsState) {
  socketpair_link link;
  link.connection.set_login_state(LOGIN_LOGGED_IN);
  ASSERT_EQ(write(link.server, "bye\n", 4), 4);
  // The four bytes already written can still be read after the close, so the connection must
  // deliver them before it reports the end.
  close(link.server);
  link.server = -1;
  // Still queued when the end of the stream is noticed; the reset must discard it, or it would go
  // out on the next connection. The fill of 0 below checks this.
  link.connection.send_raw_line("unsent");
  tick(link.connection, 5);
  EXPECT_EQ(link.observer.received, "bye\n");
  EXPECT_EQ(link.observer.count("Connection closed by server."), 1);
  EXPECT_EQ(link.observer.coloured, "{0,55}\n\n{0,55}Connection closed by server.{0,55}" + std::string(kDisconnectTail));
  EXPECT_EQ(link.connection.login_state(), LOGIN_NONE);
  EXPECT_EQ(link.connection.outgoing().fill(), 0);
  EXPECT_FALSE(link.connection.is_connected());
  // Parser reset and panels first, then the message with its redraw, then the controls.
  std::vector<std::string> expected = {"reset", "reset", "disconnected", "redraw", "controls"};
  EXPECT_EQ(link.observer.events, expected);
}

TEST(GameConnectionStream, DroppingOnPurposeIsNotReportedAgainAsLost) {
  socketpair_link link;
  // Once between ticks (a typed command), once while a chunk is being parsed.
  link.connection.drop_connection("Disconnecting.");
  tick(link.connection, 5);
  EXPECT_EQ(link.observer.count("Disconnecting."), 1);

  socketpair_link parsing;
  // The drop happens inside the tick that is delivering the chunk, so the read loop must cope with
  // its socket going away during the callback.
  parsing.observer.on_chunk = [&](int) { parsing.connection.drop_connection("Disconnecting."); };
  ASSERT_EQ(write(parsing.server, "quit\n", 5), 5);
  tick(parsing.connection, 5);
  EXPECT_EQ(parsing.observer.received, "quit\n");
  EXPECT_EQ(parsing.observer.count("Disconnecting."), 1);
  for (const recording_connection_observer *observer : {&link.observer, &parsing.observer})
    EXPECT_EQ(observer->count("Connection"), 0) << observer->text;
}

// The observer belongs to the fixture and outlives the connection, which is a local of the test
// body. TearDown() runs after that body, so SSL is shut down when the connection is gone, and the
// variables are cleared for the next test.
class GameConnectionTls : public ::testing::Test {
 protected:
  void SetUp() override {
    trust_test_ca();
    setenv("SKIFF_SERVER_HOST", "localhost", 1);
  }
  void TearDown() override {
    unsetenv("SKIFF_SERVER_HOST");
    unsetenv("SKIFF_SERVER_PORT");
    shutdown_ssl();
  }
  void use_port(int port) { setenv("SKIFF_SERVER_PORT", std::to_string(port).c_str(), 1); }

  recording_connection_observer observer;
};

TEST_F(GameConnectionTls, IdentifiesFirstOnEveryConnectAndReportsCleanCloseOnce) {
  test_game_server server(R"([
    {"expect": "^_Skiff "}, {"expect": "^look$"}, {"send": "welcome\n"}, {"close": true},
    {"accept": true}, {"expect": "^_Skiff "}, {"send": "again\n"}, {"wait_close": 10}])");
  ASSERT_GT(server.port(), 0);
  use_port(server.port());
  brel_game_connection connection(observer);
  connection.set_installation_id("abc123");

  connection.socket_handler();  // starts connecting on its own
  EXPECT_EQ(observer.text, "\nConnecting to server...\n");
  ASSERT_TRUE(tick_until(connection, [&] { return connection.is_connected(); })) << observer.text;
  // Success adds no message of its own: the text is the same as before the connection was made.
  EXPECT_EQ(observer.text, "\nConnecting to server...\n");
  connection.send_raw_line("look");
  ASSERT_TRUE(tick_until(connection, [&] { return observer.count("Connection closed by server.") == 1; }))
      << observer.text;
  EXPECT_EQ(observer.received, "welcome\n");
  tick(connection, 10);
  EXPECT_EQ(observer.count("Connection"), 1);

  // The port comes from the environment, since 0 still reaches the test server. The script accepts
  // a second client here.
  EXPECT_EQ(connection.socket_connect(0), 1);
  ASSERT_TRUE(tick_until(connection, [&] { return observer.received == "welcome\nagain\n"; }));
  // The identification must come before "look" on the first connection and be sent again on the
  // second, where no command follows it.
  EXPECT_EQ(server.received(), kIdentification + "look\n" + kIdentification);
  EXPECT_EQ(observer.count("Connection lost"), 0);
}

// A reset gives a different message from an orderly close, and the further ticks check that it is
// not repeated.
TEST_F(GameConnectionTls, ResetIsReportedOnceAsLost) {
  test_game_server server(R"([{"expect": "^_Skiff "}, {"reset": true}])");
  use_port(server.port());
  brel_game_connection connection(observer);
  ASSERT_TRUE(tick_until(connection, [&] { return connection.is_connected(); })) << observer.text;
  ASSERT_TRUE(tick_until(connection, [&] { return observer.count("Connection to server lost.") == 1; }))
      << observer.text;
  tick(connection, 10);
  EXPECT_EQ(observer.count("Connection to server lost."), 1);
  EXPECT_EQ(observer.count("closed by server"), 0);
}

TEST_F(GameConnectionTls, ConnectWhileConnectedClosesTheOldConnection) {
  // The script waits for the client to close and has no second accept step, so the new attempt
  // ends in "Unable to connect to server." and the old connection must not remain in use.
  test_game_server server(R"([{"wait_close": 10}])");
  use_port(server.port());
  brel_game_connection connection(observer);
  ASSERT_TRUE(tick_until(connection, [&] { return connection.is_connected(); })) << observer.text;
  connection.socket_connect(0);
  ASSERT_TRUE(tick_until(connection, [&] { return !connection.is_connecting(); }));
  EXPECT_EQ(observer.count("Unable to connect to server."), 1);
  EXPECT_FALSE(connection.is_connected());
}

// Each failure keeps the one message and names its own cause on the line under it.
TEST_F(GameConnectionTls, UnreachableOrUntrustedServersAreRefusedWithTheirCause) {
  struct row {
    const char *certificate;
    test_game_server::mode mode;
    const char *cause;
  } rows[] = {
      {nullptr, test_game_server::tls, "the connection was refused."},
      {"server", test_game_server::silent, "the secure handshake did not finish within 500 milliseconds."},
      {"wronghost", test_game_server::tls, "the server's certificate was refused (name does not match)."},
      {"selfsigned", test_game_server::tls, "the server's certificate was refused (self-signed)."},
      {"expired", test_game_server::tls, "the server's certificate was refused (expired)."},
      {"notyetvalid", test_game_server::tls, "the server's certificate was refused (not yet valid)."},
      {"unknownissuer", test_game_server::tls, "the server's certificate was refused (unknown issuer)."},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.cause);
    recording_connection_observer watcher;
    std::unique_ptr<test_game_server> server;
    int port = 0;
    if (r.certificate) {
      server = std::make_unique<test_game_server>("[]", r.certificate, r.mode);
      port = server->port();
    } else {
      port = unused_port();
    }
    use_port(port);
    brel_game_connection connection(watcher);
    // Only the silent server waits out the limit; a loaded machine may take longer for a real handshake.
    connection.set_handshake_timeout(r.mode == test_game_server::silent ? 500 : 20000);
    // The wait of 30000 is longer than the 20000 handshake limit, so the connection can give up by
    // itself before the test does.
    ASSERT_TRUE(tick_until(connection, [&] { return !connection.is_connecting(); }, 30000));
    const std::string tried = "Tried localhost port " + std::to_string(port) + ": ";
    EXPECT_NE(watcher.coloured.find("{0,55}Unable to connect to server.{0,55}\n{0,55}" + tried + r.cause +
                                "{0,55}\n\n{0,55}To log in again"),
              std::string::npos)
        << watcher.text;
    EXPECT_FALSE(connection.is_connected());
    tick(connection, 5);
    EXPECT_EQ(watcher.count("Unable to connect"), 1);
    // "Connecting to server..." does not contain "Connection", so this counts lost or closed
    // reports, which must not follow a connection that was never made.
    EXPECT_EQ(watcher.count("Connection"), 0);
    // Nothing may reach the server before the handshake and certificate check succeed, not even
    // the identification line.
    if (server) EXPECT_EQ(server->received(), "");
  }
}

TEST_F(GameConnectionTls, UnknownHostIsReported) {
  // Names under .invalid are reserved and do not resolve. This test sets no port, so the message
  // shows 3102.
  setenv("SKIFF_SERVER_HOST", "no-such-host.invalid", 1);
  brel_game_connection connection(observer);
  connection.socket_handler();  // the first tick starts connecting
  ASSERT_TRUE(tick_until(connection, [&] { return !connection.is_connecting(); }, 30000));
  EXPECT_EQ(observer.count("Unable to look up address for game server."), 1);
  EXPECT_EQ(observer.count("Tried no-such-host.invalid port 3102: the name could not be looked up."), 1)
      << observer.text;
  EXPECT_EQ(observer.count("Connecting to server..."), 1);
}

// Each limit runs on the connection's clock: the TCP connect from the lookup's
// answer, the handshake from its start. Nothing blocks in between.
TEST_F(GameConnectionTls, HandshakeLimitCountsOnTheConnectionsClock) {
  test_game_server server("[]", "server", test_game_server::silent);
  use_port(server.port());
  fake_clock clock;
  brel_game_connection connection(observer, clock.function());
  // The state is tested as a bit, since several flags may be set together. The fake clock stands
  // still while this waits, so the real time spent here does not count towards the limit.
  ASSERT_TRUE(tick_until(connection, [&] { return connection.socket().get_state() & TCP_STATE_HANDSHAKING; }));
  // One millisecond short of the limit must still be connecting, and the step of 1 below reaches
  // it exactly, so the limit itself already counts as expired.
  clock.now += brel_tcp_socket::default_handshake_timeout_ms - 1;
  tick(connection, 3);
  EXPECT_TRUE(connection.is_connecting());
  EXPECT_EQ(observer.count("Unable to connect"), 0);
  clock.now += 1;
  connection.socket_handler();
  EXPECT_FALSE(connection.is_connecting());
  EXPECT_EQ(observer.count("Unable to connect to server."), 1);
}

TEST_F(GameConnectionTls, NewConnectAbandonsTheOneUnderWay) {
  test_game_server server("[]", "server", test_game_server::silent);
  use_port(server.port());
  brel_game_connection connection(observer);
  connection.set_handshake_timeout(300);
  connection.socket_handler();  // the first tick starts connecting
  // The second call replaces the attempt already under way. Both announce themselves, but just the
  // second may report a failure, hence two "Connecting" lines and one "Unable to connect".
  connection.socket_connect(0);
  ASSERT_TRUE(tick_until(connection, [&] { return !connection.is_connecting(); }));
  EXPECT_EQ(observer.count("Connecting to server..."), 2);
  EXPECT_EQ(observer.count("Unable to connect to server."), 1);
}

}  // namespace
