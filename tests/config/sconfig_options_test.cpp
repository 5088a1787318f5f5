// Option defaults, the setters' effects on menus and panels, and the operations
// that bring the windows in line with the current config.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include <string>
#include <vector>

#include "config/sconfig.h"
#include "sconfig_recorder.h"
#include "support/test_env.h"

namespace {

using calls = std::vector<std::string>;

// One row per option that has an int getter and setter. The accessors are held as member pointers,
// so a loop can run them on whichever store it has. Four tests walk these rows: defaults, effects,
// no current config, and reset.
struct setter_case {
  // Used as the label in failure messages, since a loop over rows would otherwise not say which
  // option failed.
  const char *key;
  int (SConfig::*get)() const;
  void (SConfig::*set)(int);
  int default_value;
  // Must differ from default_value. A setter that skips unchanged values would otherwise make no
  // calls at all, and the reset test could not tell a restored option from an untouched one.
  int new_value;
  calls effects;  // while logged in, with every other option at its default
  // True when setting the stored value again makes no listener call, false when the full effects
  // list is sent once more. For a row with empty effects the two cases look the same to the test.
  bool skip_unchanged;
};

// Toggles report their own value, so local_echo set to 0 gives "check 28 0". Radio options instead
// mark the item that belongs to the chosen value, so group_status_display set to 0 gives "check 19
// 1", and theme 40 gives "check 46 1".
const std::vector<setter_case> &setter_cases() {
  // Built on the first call and shared by reference afterwards, so rows must not depend on
  // anything a single test sets up.
  static const std::vector<setter_case> cases = {
      {"keypad_walking", &SConfig::get_keypad_walking, &SConfig::set_keypad_walking, 1, 0, {"check 29 0"}, false},
      {"url_hotlinking", &SConfig::get_url_hotlinking, &SConfig::set_url_hotlinking, 1, 0, {"check 32 0"}, false},
      {"compact_mode", &SConfig::get_compact_mode, &SConfig::set_compact_mode, 0, 1, {"check 33 1", "main_font"},
       false},
      {"cmd_pushthrough", &SConfig::get_cmd_pushthrough, &SConfig::set_cmd_pushthrough, 0, 1, {"check 26 1"}, false},
      {"local_echo", &SConfig::get_local_echo, &SConfig::set_local_echo, 1, 0, {"check 28 0"}, false},
      {"cmd_separator", &SConfig::get_cmd_separator, &SConfig::set_cmd_separator, 1, 0, {"check 27 0", "status"},
       false},
      {"button_tooltips", &SConfig::get_button_tooltips, &SConfig::set_button_tooltips, 0, 1, {}, false},
      {"direction_button_enable", &SConfig::get_direction_button_enable, &SConfig::set_direction_button_enable, 0, 1,
       {"check 12 1", "layout", "status"}, true},
      {"hint_button_enable", &SConfig::get_hint_button_enable, &SConfig::set_hint_button_enable, 1, 0,
       {"check 11 0", "layout", "status"}, true},
      {"fkey_button_display", &SConfig::get_fkey_button_display, &SConfig::set_fkey_button_display, 0, 1,
       {"check 13 1", "layout", "status"}, true},
      {"status_bar", &SConfig::get_status_bar, &SConfig::set_status_bar, 1, 0,
       {"check 14 0", "status_bar 0", "layout", "status"}, true},
      {"sky_bar", &SConfig::get_sky_bar, &SConfig::set_sky_bar, 1, 0, {"check 15 0", "sky_bar 0", "layout", "status"},
       true},
      {"exp_display", &SConfig::get_exp_display, &SConfig::set_exp_display, 1, 0,
       {"check 17 0", "bar exp 0", "status_display 1", "layout", "status"}, true},
      {"hpbar_enable", &SConfig::get_hpbar_enable, &SConfig::set_hpbar_enable, 1, 0,
       {"check 16 0", "bar hp 0", "status_display 1", "layout", "status"}, true},
      {"enemy_hpbar_enable", &SConfig::get_enemy_hpbar_enable, &SConfig::set_enemy_hpbar_enable, 1, 0,
       {"check 18 0", "bar enemy 0", "status_display 1", "layout", "status"}, true},
      {"popup_display", &SConfig::get_popup_display, &SConfig::set_popup_display, 1, 0,
       {"check 10 0", "layout", "status"}, true},
      {"mw_scrollbar_enable", &SConfig::get_mw_scrollbar_enable, &SConfig::set_mw_scrollbar_enable, 1, 0,
       {"check 30 0", "scrollbar 0"}, true},
      {"locking_scrollback_enable", &SConfig::get_locking_scrollback_enable,
       &SConfig::set_locking_scrollback_enable, 0, 1, {"check 31 1"}, false},
      {"group_status_display", &SConfig::get_group_status_display, &SConfig::set_group_status_display, 1, 0,
       {"check 19 1", "hide_group", "layout", "status"}, true},
      {"group_status_inverted_bars", &SConfig::get_group_status_inverted_bars,
       &SConfig::set_group_status_inverted_bars, 1, 0, {"check 22 0"}, false},
      {"current_layout", &SConfig::get_current_layout, &SConfig::set_current_layout, 2, 1,
       {"check 8 1", "full_relayout", "status"}, true},
      {"current_theme", &SConfig::get_current_theme, &SConfig::set_current_theme, 1, 40,
       {"check 46 1", "theme", "status"}, true},
      {"current_background_theme", &SConfig::get_current_background_theme, &SConfig::set_current_background_theme, 2,
       90, {"check 44 1", "theme bg", "status"}, true},
      {"font_colors_setting", &SConfig::get_font_colors_setting, &SConfig::set_font_colors_setting, 0, 2, {"status"},
       false},
      {"theme_bg_setting", &SConfig::get_theme_bg_setting, &SConfig::set_theme_bg_setting, 3, 4,
       {"check 59 1", "theme bg", "status"}, true},
      {"automap_docked", &SConfig::get_automap_docked, &SConfig::set_automap_docked, 1, 0,
       {"check 70 0", "layout", "status"}, false},
      {"automap_display", &SConfig::get_automap_display, &SConfig::set_automap_display, 1, 0,
       {"check 69 0", "layout", "status"}, false},
      {"automap_size", &SConfig::get_automap_size, &SConfig::set_automap_size, 11, 30, {}, false},
      {"input_height", &SConfig::get_input_height, &SConfig::set_input_height, 48, 100, {}, false},
      {"channel_window_enable", &SConfig::get_channel_window_enable, &SConfig::set_channel_window_enable, 0, 1,
       {"channel 1", "layout", "status"}, true},
      {"channel_window_height", &SConfig::get_channel_window_height, &SConfig::set_channel_window_height, 25, 40, {},
       false},
      {"channel_window_dupe", &SConfig::get_channel_window_dupe, &SConfig::set_channel_window_dupe, 1, 0, {"status"},
       false},
      {"colorflash_enable", &SConfig::get_colorflash_enable, &SConfig::set_colorflash_enable, 1, 0,
       {"check 25 0", "status"}, false},
  };
  return cases;
}

// Gives each test its own store with a current default config and an empty recorder. The listener
// starts logged out, so tests that expect panels to be shown or hidden must set logged_in first.
struct store_fixture : ::testing::Test {
  SConfig store;
  recording_listener listener;
  void SetUp() override {
    store.setup_default_config("");
    // Attached after the default config is made, so that whatever the setup does is not recorded
    // and the first take() starts with the test's own calls.
    store.set_listener(&listener);
  }
};

using SConfigOptions = store_fixture;

TEST_F(SConfigOptions, DefaultsOfEveryOption) {
  // Guards against a row being dropped by accident. A new option with accessors needs a row in the
  // table and a higher number here.
  ASSERT_EQ(setter_cases().size(), 33u);
  for (const setter_case &c : setter_cases()) EXPECT_EQ((store.*c.get)(), c.default_value) << c.key;
  // The two options without accessors.
  EXPECT_EQ(store.current()->get(OPT_HP_DISPLAY), 0);
  EXPECT_EQ(store.current()->get(OPT_ENEMY_HP_DISPLAY), 1);
}

TEST_F(SConfigOptions, EachSetterStoresAndRunsItsEffectsInOrder) {
  listener.logged_in = true;
  for (const setter_case &c : setter_cases()) {
    // A new store for each row keeps all other options at their defaults. With one shared store,
    // exp and hp would already be off when the enemy_hpbar_enable row runs, and it would send
    // "status_display 0" instead of the expected 1.
    SConfig fresh;
    fresh.setup_default_config("");
    fresh.set_listener(&listener);
    // Empties the list so that the next comparison covers one setter call and nothing else.
    listener.take();
    (fresh.*c.set)(c.new_value);
    EXPECT_EQ(listener.take(), c.effects) << c.key;
    EXPECT_EQ((fresh.*c.get)(), c.new_value) << c.key;
    // The same value again: skipped entirely, or stored and re-checked once more.
    (fresh.*c.set)(c.new_value);
    // For example, status_bar set to 0 a second time gives an empty list, while local_echo set to
    // 0 again repeats "check 28 0".
    EXPECT_EQ(listener.take(), c.skip_unchanged ? calls{} : c.effects) << c.key;
  }
}

// The fixture is logged out here, so "status_bar 0", "sky_bar 0" and the "status_display" request
// from the table rows are missing. The menu checks, the relayout and "bar exp 0" are still sent.
TEST_F(SConfigOptions, PanelsAreOnlyShownOrHiddenWhileLoggedIn) {
  store.set_status_bar(0);
  store.set_sky_bar(0);
  store.set_exp_display(0);
  EXPECT_EQ(listener.take(), (calls{"check 14 0", "layout", "status", "check 15 0", "layout", "status", "check 17 0",
                                    "bar exp 0", "layout", "status"}));
}

// The status display is shared by three bars and stays up while at least one is on. With exp and
// hp off, switching off the enemy bar leaves none, so it is hidden. Switching hp back on shows it
// again.
TEST_F(SConfigOptions, StatusDisplayHidesWhenTheLastBarGoesOff) {
  listener.logged_in = true;
  store.set_exp_display(0);
  store.set_hpbar_enable(0);
  listener.take();
  store.set_enemy_hpbar_enable(0);
  EXPECT_EQ(listener.take(), (calls{"check 18 0", "bar enemy 0", "status_display 0", "layout", "status"}));
  store.set_hpbar_enable(1);
  EXPECT_EQ(listener.take(), (calls{"check 16 1", "bar hp 1", "status_display 1", "layout", "status"}));
}

// Theme 5, background 41 and background setting 9 have no menu item, so no check is sent, yet the
// values are stored and the theme is still applied. Group display 2 and layout 0 do have items, 20
// and 7, and these are marked as usual.
TEST_F(SConfigOptions, RadioValuesWithoutAnItemCheckNothing) {
  store.set_current_theme(5);
  store.set_current_background_theme(41);
  store.set_theme_bg_setting(9);
  store.set_group_status_display(2);
  store.set_current_layout(0);
  EXPECT_EQ(listener.take(), (calls{"theme", "status", "theme bg", "status", "theme bg", "status", "check 20 1",
                                    "layout", "status", "check 7 1", "full_relayout", "status"}));
  EXPECT_EQ(store.get_current_theme(), 5);
  EXPECT_EQ(store.get_theme_bg_setting(), 9);
}

// Without setup_default_config there is no current record. Getters must then return 0 even for
// options whose default is not 0, and setters must neither store anything nor call the listener.
TEST(SConfigWithoutCurrent, GettersGiveZeroAndSettersDoNothing) {
  SConfig store;
  recording_listener listener;
  store.set_listener(&listener);
  for (const setter_case &c : setter_cases()) {
    (store.*c.set)(c.new_value);
    EXPECT_EQ((store.*c.get)(), 0) << c.key;
  }
  store.store_main_font("Sans 12", 12);
  popup_window_geometry popup;
  popup.set_name("map");
  popup.x = 5;
  store.set_popup_window(popup);
  // The fallback position is 48, not the 5 just passed in, which shows that the popup was not
  // kept.
  EXPECT_EQ(store.get_popup_window("map").x, 48);
  EXPECT_STREQ(store.get_font(), "junk");
  EXPECT_STREQ(store.get_button_font(), "junk");
  EXPECT_EQ(store.config_count(), 0);
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(SConfigOptions, ResetToDefaultsKeepsNameFontsAndPopupsAndRechecksMenus) {
  // A reference to the record inside the store. The checks after the reset read through it, so
  // they also rely on the reset changing this record in place.
  char_cfg &cfg = *store.current();
  cfg.name = "Rook";
  cfg.font = "Mono 12";
  cfg.font_size = 12;
  // Moves every option in the table off its default, so that a value the reset misses shows up in
  // the loop below.
  for (const setter_case &c : setter_cases()) (store.*c.set)(c.new_value);
  popup_window_geometry popup;
  popup.set_name("map");
  store.set_popup_window(popup);
  listener.take();

  store.reset_to_defaults();
  for (const setter_case &c : setter_cases()) EXPECT_EQ((store.*c.get)(), c.default_value) << c.key;
  EXPECT_EQ(cfg.name, "Rook");
  EXPECT_EQ(cfg.font, "Mono 12");
  EXPECT_EQ(cfg.font_size, 12);
  EXPECT_EQ(cfg.popup_windows.size(), 1u);
  calls got = listener.take();
  // The marks the reset sends before the menu sync, in order and with default values: pushthrough
  // 0, local echo 1, separator 1, keypad 1, locking scrollback 0, hotlinking 1, colour flash 1.
  calls rechecks = {"check 26 0", "check 28 1", "check 27 1", "status", "check 29 1",
                    "check 31 0", "check 32 1", "status",     "check 25 1", "status"};
  // Must come before the range below is built, since stepping ten entries into a shorter list
  // would be undefined. Being strictly greater, it also demands that more calls follow the
  // rechecks.
  ASSERT_GT(got.size(), rechecks.size());
  EXPECT_EQ(calls(got.begin(), got.begin() + rechecks.size()), rechecks);
  EXPECT_EQ(got.back(), "status");  // sync_menus ran to its end
}

// Each option is moved first and those calls are thrown away, so the expected list is what
// sync_menus alone derives from the stored config.
TEST_F(SConfigOptions, SyncMenusFollowsTheCurrentConfig) {
  store.set_current_layout(0);
  store.set_group_status_display(2);
  store.set_hpbar_enable(0);
  store.set_channel_window_enable(1);
  store.set_compact_mode(1);
  // This setter makes no listener call of its own. The size reaches the window through the sync,
  // as "automap_size 20".
  store.set_automap_size(20);
  store.set_automap_docked(0);
  listener.take();
  listener.logged_in = true;
  store.sync_menus();
  // The order is part of the check. The hp bar is off ("check 16 0") but the other two are on,
  // hence "status_display 1". The full relayout and the status update come last, after the panels
  // have their new state.
  EXPECT_EQ(listener.take(), (calls{"check 7 1",  "check 20 1",      "check 14 1",   "check 15 1",   "check 16 0",
                                    "check 18 1", "check 17 1",      "status_display 1", "status_bar 1",
                                    "check 25 1", "check 23 1",      "check 24 1",   "channel 1",    "check 10 1",
                                    "check 13 0", "check 12 0",      "check 11 1",   "check 30 1",   "check 33 1",
                                    "check 69 1", "check 70 0",      "check 22 1",   "check 26 0",   "check 28 1",
                                    "check 27 1", "check 29 1",      "check 31 0",   "check 32 1",   "check 61 1",
                                    "automap_size 20", "automap_menus",
                                    "automap 1",  "scrollbar 1",     "full_relayout", "status"}));
  listener.logged_in = false;
  store.sync_menus();
  calls got = listener.take();
  // Logged out, the sync must not bring up the status display or the status bar. Only these two
  // requests are looked for, and the rest of the list is left open.
  EXPECT_EQ(std::count(got.begin(), got.end(), "status_display 1"), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), "status_bar 1"), 0);
}

// After a character switch every check item and the colour scheme show the
// new character's settings, not the previous one's.
TEST_F(SConfigOptions, CharacterSwitchMovesEveryMarkToTheNewConfig) {
  char_cfg other = store.make_default_config();
  other.name = "Wren";
  // Flips the lowest bit of each on/off option, so 1 becomes 0 and 0 becomes 1. The two characters
  // then differ in all of them, and a mark left over from the old one cannot pass by chance.
  for (int o = 0; o < OPTION_COUNT; o++)
    if (option_table_entry((char_option)o).check == option_check::low_bit) other.options[o] ^= 1;
  other.options[OPT_FONT_COLORS_SETTING] = 2;
  store.current()->name = "Rook";
  store.add(other);
  listener.take();
  store.select_character("Wren");

  // Keeps the latest mark for each command, because an item may be checked more than once during a
  // switch and only its final state matters.
  std::map<int, bool> last_mark;
  for (const std::string &call : listener.take()) {
    int command = 0, checked = 0;
    // Both numbers must be read for a call to count. "check 14 0" stores false for 14, while
    // "status" or "theme bg" matches nothing and is passed over.
    if (sscanf(call.c_str(), "check %d %d", &command, &checked) == 2) last_mark[command] = checked;
  }
  for (int o = 0; o < OPTION_COUNT; o++) {
    const option_info &info = option_table_entry((char_option)o);
    // Options with another kind of check, or with a zero menu command, have no single on/off item
    // to compare.
    if (info.check != option_check::low_bit || !info.menu_command) continue;
    // Tested before the lookup below, because operator[] would insert false for a missing command
    // and make an item that was never checked look correctly cleared.
    ASSERT_TRUE(last_mark.count(info.menu_command)) << info.key;
    EXPECT_EQ(last_mark[info.menu_command], other.options[o] != 0) << info.key;
  }
  EXPECT_TRUE(last_mark[62]);  // ZMud Font Colors
}

// Writes the options directly instead of using the setters, so no effects run before the sync.
// Values 40, 0 and 5 mark items 46, 38 and 58. Values 3 and -1 have no item, so the second sync
// marks only the background theme.
TEST_F(SConfigOptions, SyncThemeMenusChecksKnownValuesOnly) {
  store.current()->options[OPT_CURRENT_THEME] = 40;
  store.current()->options[OPT_CURRENT_BACKGROUND_THEME] = 0;
  store.current()->options[OPT_THEME_BG_SETTING] = 5;
  store.sync_theme_menus();
  EXPECT_EQ(listener.take(), (calls{"check 46 1", "check 38 1", "check 58 1", "theme", "status"}));
  store.current()->options[OPT_CURRENT_THEME] = 3;
  store.current()->options[OPT_THEME_BG_SETTING] = -1;
  store.sync_theme_menus();
  EXPECT_EQ(listener.take(), (calls{"check 38 1", "theme", "status"}));
}

// Audio is on by default, so setting 1 again does nothing. A real change updates the status,
// starts or stops the audio, and marks item 34 last.
TEST_F(SConfigOptions, SystemAudioStartsStopsAndFallsBackWhenItCannotStart) {
  EXPECT_EQ(store.GetSystemAudio(), 1);
  store.SetSystemAudio(1);
  EXPECT_TRUE(listener.take().empty());
  store.SetSystemAudio(0);
  EXPECT_EQ(listener.take(), (calls{"status", "stop_audio", "check 34 0"}));
  store.SetSystemAudio(1);
  EXPECT_EQ(listener.take(), (calls{"status", "start_audio", "check 34 1"}));
  EXPECT_EQ(store.GetSystemAudio(), 1);

  store.SetSystemAudio(0);
  listener.take();
  // Makes the recorder's start_audio report failure from here on.
  listener.audio_starts = 0;
  std::string log = skiff_test::capture_debug_log();
  store.SetSystemAudio(1);
  // The log is closed before it is read back, so that the message is in the file by then.
  brel_client_debug_logfile_close();
  EXPECT_EQ(store.GetSystemAudio(), 0);
  // After the failed start come the same three calls as for switching audio off, then one more
  // "check 34 0" that ends the original request. The stored value is back at 0.
  EXPECT_EQ(listener.take(),
            (calls{"status", "start_audio", "status", "stop_audio", "check 34 0", "check 34 0"}));
  EXPECT_NE(skiff_test::read_file(log).find("SConfig::SetSystemAudio() - unable to start audio.  Disabling.\n"),
            std::string::npos);
}

// apply_font sends the record's fonts to the windows in one call and makes its main size the size
// in force. The store_ functions go the other way and write the fonts in use into the record.
TEST_F(SConfigOptions, FontsFlowFromConfigToWindowsAndBack) {
  char_cfg &cfg = *store.current();
  cfg.font = "Mono 14";
  cfg.font_size = 14;
  cfg.button_font = "";
  cfg.button_font_size = 7;
  store.apply_font();
  EXPECT_EQ(listener.take(), calls{"fonts 'Mono 14' 14 '' 7"});
  EXPECT_EQ(store.get_main_font_size_in_force(), 14);

  store.store_main_font("Serif 11", 11);
  store.store_button_font("Sans 8", 8);
  EXPECT_STREQ(store.get_font(), "Serif 11");
  EXPECT_EQ(store.get_font_size(), 11);
  EXPECT_STREQ(store.get_button_font(), "Sans 8");
  EXPECT_EQ(store.get_button_font_size(), 8);
  // A record made now takes the fonts in use.
  char_cfg fresh = store.make_default_config();
  EXPECT_EQ(fresh.font, "Serif 11");
  EXPECT_EQ(fresh.font_size, 11);
  EXPECT_EQ(fresh.button_font, "Sans 8");
  EXPECT_EQ(fresh.button_font_size, 8);
}

// With no current record there are no fonts to send, so the windows are left alone and the error
// goes to the debug log.
TEST(SConfigFonts, ApplyWithoutCurrentConfigOnlyLogs) {
  SConfig store;
  recording_listener listener;
  store.set_listener(&listener);
  std::string log = skiff_test::capture_debug_log();
  store.apply_font();
  brel_client_debug_logfile_close();
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_NE(skiff_test::read_file(log).find("Error in SConfig::apply_font(), null current_char_cfg.\n"),
            std::string::npos);
  // Program start: the main font is 9 points, the button font 6.
  EXPECT_EQ(store.make_default_config().font_size, 9);
  EXPECT_EQ(store.make_default_config().button_font_size, 6);
}

TEST_F(SConfigOptions, PopupWindowsAreFoundByNameAndNewOnesGoFirst) {
  // Looking up an unknown name returns a record with that name, position 48,48 and zero sizes. It
  // does not add it: "who" is absent from the two entries counted at the end.
  popup_window_geometry unknown = store.get_popup_window("who");
  EXPECT_STREQ(unknown.name, "who");
  EXPECT_EQ(unknown.x, 48);
  EXPECT_EQ(unknown.y, 48);
  EXPECT_EQ(unknown.width + unknown.height + unknown.requested_width + unknown.requested_height, 0);

  std::string long_name(120, 'p');
  popup_window_geometry a = store.get_popup_window(long_name.c_str());
  // Names are cut to 99 characters, so 120 become 99. The later lookup with the full 120 still has
  // to find the record.
  EXPECT_EQ(std::string(a.name), long_name.substr(0, 99));
  a.x = 10, a.y = 20, a.requested_width = 300, a.requested_height = 200, a.width = 310, a.height = 210;
  store.set_popup_window(a);
  popup_window_geometry b = store.get_popup_window("chat");
  store.set_popup_window(b);
  a.x = 11;
  store.set_popup_window(a);  // updates in place

  const auto &list = store.current()->popup_windows;
  // Two entries after three saves, because the second save of the long name changed its record
  // without adding or moving it. "chat", added later, is still first.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].name, "chat");
  popup_window_geometry back = store.get_popup_window(long_name.c_str());
  EXPECT_EQ(back.x, 11);
  EXPECT_EQ(back.y, 20);
  EXPECT_EQ(back.requested_width, 300);
  EXPECT_EQ(back.requested_height, 200);
  EXPECT_EQ(back.width, 310);
  EXPECT_EQ(back.height, 210);
}

}  // namespace
