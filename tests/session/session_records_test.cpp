// The records the session handles itself: login, events, dirs, diversions,
// and the sound gate, each seen through the display and the record handlers.
#include <gtest/gtest.h>

#include "session/dirs_record.h"
#include "session/session_fixture.h"

namespace {

using calls = std::vector<std::string>;

TEST_F(session_fixture, LoginSwitchesToTheStoredCharacter) {
  write_character("Tom", "  <font_colors_setting>2</font_colors_setting>\n");
  record("login", "Tom\nmore text");
  EXPECT_EQ(display.calls, (calls{"title:Vellmoor - Player Tom", "fonts", "logged_in"}));
  EXPECT_EQ(session.title(), "Vellmoor - Player Tom");
  ASSERT_NE(SConfig::instance().current(), nullptr);
  EXPECT_EQ(SConfig::instance().current()->name, "Tom");
  EXPECT_EQ(SConfig::instance().get_font_colors_setting(), 2);
  EXPECT_EQ(get_ansi_color_scheme(), 2);
  EXPECT_EQ(session.login_state(), LOGIN_LOGGED_IN);
  EXPECT_TRUE(session.take_status_report_request());
  EXPECT_FALSE(session.take_status_report_request());
}

TEST_F(session_fixture, LoginOfANewCharacterStartsFromTheCurrentConfig) {
  SConfig::instance().set_colorflash_enable(0);
  record("login", "Newbie");
  ASSERT_NE(SConfig::instance().current(), nullptr);
  EXPECT_EQ(SConfig::instance().current()->name, "Newbie");
  EXPECT_EQ(SConfig::instance().get_colorflash_enable(), 0);
}

TEST_F(session_fixture, EmptyLoginOnlyLogsIn) {
  char_cfg *before = SConfig::instance().current();
  record("login", "");
  EXPECT_EQ(display.calls, calls{"logged_in"});
  EXPECT_EQ(session.title(), "Vellmoor");
  EXPECT_EQ(SConfig::instance().current(), before);
  EXPECT_EQ(session.login_state(), LOGIN_LOGGED_IN);
  EXPECT_TRUE(session.status_report_requested());
}

TEST_F(session_fixture, StatusReportWaitsForLogin) {
  session.request_status_report();
  EXPECT_FALSE(session.take_status_report_request());
  session.set_login_state(LOGIN_LOGGED_IN);
  EXPECT_TRUE(session.take_status_report_request());
}

TEST_F(session_fixture, Events) {
  std::vector<std::string> seen;
  session.attach(brel_record_kind::colorflash, [&](const brel_record &r) { seen.push_back(r.payload); });
  int ping = -2;
  session.attach(brel_record_kind::pong, [&](const brel_record &r) { ping = r.number; });

  record("event", "newcreate");
  EXPECT_EQ(session.login_state(), LOGIN_CREATING);
  record("event", "logoff");
  EXPECT_EQ(session.login_state(), LOGIN_LOGGED_OFF);

  record("event", "COLORFLASH ff0000 000000 10");
  record("event", "colorflash");
  EXPECT_EQ(seen, (calls{"ff0000 000000 10", ""}));
  SConfig::instance().set_colorflash_enable(0);
  record("event", "colorflash 1 2 3");
  EXPECT_EQ(seen.size(), 2u);

  record("event", "skpong ");
  EXPECT_EQ(ping, -2);
  record("event", "skpong");
  EXPECT_GE(ping, 0);
  EXPECT_EQ(session.last_ping_ms(), ping);
}

TEST_F(session_fixture, DirsKeepTheExitsEvenAfterABadWord) {
  record("dirs", "maybe QA");
  EXPECT_EQ(session.exits_mask(), 512);
  record("dirs", "on");
  EXPECT_EQ(session.exits_mask(), 512);

  struct row {
    const char *payload;
    int enable, mask;
  } rows[] = {{"on AB", 1, 1}, {"OFF BA", 0, 32}, {"on", 1, -1}, {"maybe QA", -1, 512}, {"", -1, -1}};
  for (const row &r : rows) {
    brel_dirs_record dirs = read_dirs_record(r.payload);
    EXPECT_EQ(dirs.enable, r.enable) << r.payload;
    EXPECT_EQ(dirs.exits_mask, r.mask) << r.payload;
  }
}

TEST_F(session_fixture, UnhandledEventsAndBadDirsAreLogged) {
  skiff_test::debug_level_guard level;
  std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  record("event", "skpong ");
  record("dirs", "maybe AB");
  brel_client_debug_logfile_close();
  EXPECT_EQ(skiff_test::read_file(log),
            "Warning in brel_mw::process_tagged_data(), got unhandled event 'skpong '.\n"
            "Warning in brel_mw::process_tagged_data(), bad dirs string 'maybe AB'.\n");
}

TEST_F(session_fixture, ChannelDiversionMarksTheTextUntilItEnds) {
  session.parser().process_socket_data((const unsigned char *)"a;schdiv;gossip;echdiv;b;tchudiv;c", 34);
  EXPECT_EQ(display.shown, "a[ch]bc");
  EXPECT_EQ(display.calls, (calls{"chdiv:gossip", "chudiv"}));
}

TEST_F(session_fixture, DivertToAMissingPopupApologisesAndTextStaysMain) {
  display.popups = {"inv"};
  record("divert", "inv");
  EXPECT_EQ(display.client, "");
  record("undivert", "");
  record("append", "nothere");
  EXPECT_EQ(display.client, "Sorry, no popup window by that name has been defined.");
  record("unappend", "");
  EXPECT_EQ(display.calls,
            (calls{"divert:inv", "undivert", "append:nothere", "prepare", "redraw", "unappend"}));
}

TEST_F(session_fixture, SoundRecordsOnlyWhileSystemAudioIsOn) {
  int sounds = 0;
  session.attach(brel_record_kind::sound, [&](const brel_record &) { sounds++; });
  record("sound", "door");
  SConfig::instance().store_system_audio(0);
  record("sound", "door");
  EXPECT_EQ(sounds, 1);
}

}  // namespace
