// The records the session handles itself: login, events, dirs, diversions,
// and the sound gate, each seen through the display and the record handlers.
#include <gtest/gtest.h>

#include <map>

#include "config/settings_store.h"
#include "config/system_config.h"
#include "session/dirs_record.h"
#include "session/session_fixture.h"

namespace {

using calls = std::vector<std::string>;

// A settings store in memory that counts how often it was made durable.
struct counted_entries {
  std::map<std::string, std::string> text;
  int flushes = 0;
};
// One shared set of entries, because the opener hands out a new store object each time and the
// counts have to outlive it.
counted_entries &counted() {
  static counted_entries entries;
  return entries;
}
class counted_store : public settings_store {
 public:
  bool read_text(const char *key, std::string *out) override {
    auto found = counted().text.find(key);
    // A missing key leaves *out as it was.
    if (found == counted().text.end()) return false;
    *out = found->second;
    return true;
  }
  // Numbers are written as text but never found again, so a reader has to do without a stored
  // number.
  bool read_number(const char *, long *) override { return false; }
  bool write_text(const char *key, const char *value) override {
    counted().text[key] = value;
    return true;
  }
  bool write_number(const char *key, long value) override { return write_text(key, std::to_string(value).c_str()); }
  bool remove_entry(const char *key) override { return counted().text.erase(key) > 0; }
  void remove_all() override { counted().text.clear(); }
  void flush() override { counted().flushes++; }
};

// The name ends at the line break, so "Tom\nmore text" logs in Tom. His file's colour setting 2
// has to reach both the configuration and the colour scheme in use, and the title and fonts come
// before logged_in.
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
  // Taking the request uses it up, so one login leads to one report.
  EXPECT_FALSE(session.take_status_report_request());
}

// No file exists for this name, so the flash setting switched off beforehand carries over to the
// new character.
TEST_F(session_fixture, LoginOfANewCharacterStartsFromTheCurrentConfig) {
  SConfig::instance().set_colorflash_enable(0);
  record("login", "Newbie");
  ASSERT_NE(SConfig::instance().current(), nullptr);
  EXPECT_EQ(SConfig::instance().current()->name, "Newbie");
  EXPECT_EQ(SConfig::instance().get_colorflash_enable(), 0);
}

// Without a name there is no title, font or character change, but the login state and the status
// report request are still set.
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

TEST_F(session_fixture, AFloodOfInstallationIdsIsSavedOncePerInterval) {
  // The entries are static, so whatever an earlier run left is cleared first.
  counted() = {};
  set_settings_store_opener([]() -> std::unique_ptr<settings_store> { return std::make_unique<counted_store>(); });
  int64_t now = 1000;
  // The session reads the time through this function, which refers to now, so stepping the
  // variable moves the session's clock without any waiting.
  brel_game_session timed(display, [&now] { return now; });
  // The session just says when a save is due; the caller does the saving, as the window would on
  // its tick.
  auto tick = [&timed] {
    if (timed.take_config_save_request()) save_system_config();
  };
  // A thousand ids in one second, the window ticking every 20 ms.
  for (int i = 0; i < 1000; i++, now++) {
    const std::string id = "id" + std::to_string(i);
    timed.process_tagged_data("uuid", id.c_str(), (int)id.size());
    // The tick at i = 0 comes right after id0 and saves it. The other 49 ticks of this second fall
    // within the interval and are turned down.
    if (i % 20 == 0) tick();
  }
  EXPECT_EQ(counted().flushes, 1);  // the first at once
  EXPECT_EQ(counted().text["uuid"], "id0");
  // Counted from the end of the flood, so the interval since the first save has surely run out. A
  // single save then writes the newest id, and those in between never reach the store.
  for (const int64_t end = now + brel_game_session::config_save_interval_ms; now < end; now += 20) tick();
  EXPECT_EQ(counted().flushes, 2);  // the last once the interval is up
  EXPECT_EQ(counted().text["uuid"], "id999");
  // Four more seconds with no new id: nothing is waiting, so nothing is saved.
  for (int i = 0; i < 200; i++, now += 20) tick();
  EXPECT_EQ(counted().flushes, 2);
  // The opener is program-wide and would otherwise still lead later tests to this store.
  set_settings_store_opener(nullptr);
}

TEST_F(session_fixture, Events) {
  std::vector<std::string> seen;
  session.attach(brel_record_kind::colorflash, [&](const brel_record &r) { seen.push_back(r.payload); });
  // A start value that no ping gives, so -2 later proves the handler didn't run.
  int ping = -2;
  session.attach(brel_record_kind::pong, [&](const brel_record &r) { ping = r.number; });

  record("event", "newcreate");
  EXPECT_EQ(session.login_state(), LOGIN_CREATING);
  record("event", "logoff");
  EXPECT_EQ(session.login_state(), LOGIN_LOGGED_OFF);

  // The event name matches in either case, and the handler gets what follows it, or an empty text
  // when nothing does.
  record("event", "COLORFLASH ff0000 000000 10");
  record("event", "colorflash");
  EXPECT_EQ(seen, (calls{"ff0000 000000 10", ""}));
  SConfig::instance().set_colorflash_enable(0);
  record("event", "colorflash 1 2 3");
  EXPECT_EQ(seen.size(), 2u);

  // The trailing space makes this a different event, so no ping is reported.
  record("event", "skpong ");
  EXPECT_EQ(ping, -2);
  record("event", "skpong");
  EXPECT_GE(ping, 0);
  EXPECT_EQ(session.last_ping_ms(), ping);
}

// The word and the exits are read separately: "maybe" is no valid switch, yet QA is still taken. A
// record without exits then leaves the mask at 512.
TEST_F(session_fixture, DirsKeepTheExitsEvenAfterABadWord) {
  record("dirs", "maybe QA");
  EXPECT_EQ(session.exits_mask(), 512);
  record("dirs", "on");
  EXPECT_EQ(session.exits_mask(), 512);

  struct row {
    const char *payload;
    // -1 means the record didn't give that part. The masks fit 32 times the first letter plus the
    // second, counted from A = 0: AB is 1, BA is 32 and QA is 16 * 32 = 512.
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
  // The log is closed before it is read, so that both lines are in the file.
  brel_client_debug_logfile_close();
  EXPECT_EQ(skiff_test::read_file(log),
            "Warning in brel_mw::process_tagged_data(), got unhandled event 'skpong '.\n"
            "Warning in brel_mw::process_tagged_data(), bad dirs string 'maybe AB'.\n");
}

TEST_F(session_fixture, ChannelDiversionMarksTheTextUntilItEnds) {
  // This goes through the parser, since the order of text and records is what counts. The 34 bytes
  // are the whole literal without its ending null: b falls inside the diversion and is marked, c
  // comes after it and isn't.
  session.parser().process_socket_data((const unsigned char *)"a;schdiv;gossip;echdiv;b;tchudiv;c", 34);
  EXPECT_EQ(display.shown, "a[ch]bc");
  EXPECT_EQ(display.calls, (calls{"chdiv:gossip", "chudiv"}));
}

TEST_F(session_fixture, DivertToAMissingPopupApologisesAndTextStaysMain) {
  display.popups = {"inv"};
  record("divert", "inv");
  EXPECT_EQ(display.client, "");
  record("undivert", "");
  // The display refuses this name, so the apology goes out as client text, between a prepare and a
  // redraw. The later unappend is still passed on.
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
  // Audio is on by default, so the first record counted; from here the session drops them before
  // the handler.
  SConfig::instance().store_system_audio(0);
  record("sound", "door");
  EXPECT_EQ(sounds, 1);
}

}  // namespace
