// A session over a real stream: bytes written at the server end reach the
// display and the attached record handlers in stream order; a dropped
// connection ends the diversion and resets the title.
#include <sys/socket.h>
#include <unistd.h>

#include "session/session_fixture.h"

namespace {

struct session_over_socketpair : session_fixture {
  void SetUp() override {
    session_fixture::SetUp();
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ASSERT_EQ(session.connection().attach_plain_stream(ends[0]), 1);
    session.socket_handler();  // the first tick only notes the connection
  }
  void TearDown() override {
    if (ends[1] >= 0) close(ends[1]);
    session_fixture::TearDown();
  }
  void server_sends(const std::string &bytes) {
    ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), (ssize_t)bytes.size());
  }
  int ends[2] = {-1, -1};
};

TEST_F(session_over_socketpair, RecordsReachTheirHandlersInStreamOrder) {
  std::vector<std::string> seen;
  session.attach(brel_record_kind::hp, [&](const brel_record &r) { seen.push_back(std::string("hp ") + r.payload); });
  session.attach(brel_record_kind::hint_button,
                 [&](const brel_record &r) { seen.push_back("b" + std::to_string(r.number) + " " + r.payload); });
  session.attach(brel_record_kind::login, [&](const brel_record &) {
    // Panels run after the session's own login handling.
    seen.push_back("login state " + std::to_string(session.login_state()));
  });
  server_sends("Hello;shp;412 500 80 100 210 210;ehp;there;sb3;Look;eb3;;slogin;;elogin;");
  session.socket_handler();
  EXPECT_EQ(seen, (std::vector<std::string>{"hp 412 500 80 100 210 210", "b3 Look", "login state 2"}));
  EXPECT_EQ(display.shown, "Hellothere");
}

TEST_F(session_over_socketpair, DroppedConnectionEndsDiversionAndTitle) {
  server_sends(";slogin;Tom;elogin;;schdiv;gossip;echdiv;");
  session.socket_handler();
  EXPECT_TRUE(session.channel_diversion());
  close(ends[1]);
  ends[1] = -1;
  session.socket_handler();
  EXPECT_FALSE(session.channel_diversion());
  EXPECT_EQ(session.title(), "Vellmoor");
  ASSERT_FALSE(display.calls.empty());
  EXPECT_EQ(display.calls.back(), "controls");
}

}  // namespace
