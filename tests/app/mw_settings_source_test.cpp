/*
 * Checks how read_mw_settings fills an mw_settings from two sources, the SConfig store and a
 * system_config_values. An untouched store must reproduce the defaults of mw_settings; after that,
 * one option at a time is changed through its setter and the result is searched for exactly one
 * difference. The value that comes from the system configuration is tested last, by itself.
 */
#include "app/mw_settings_source.h"

#include <gtest/gtest.h>

#include "config/sconfig.h"
#include "config/system_config.h"

namespace {

// The defaults exist twice, in setup_default_config and in mw_settings itself, and this comparison
// keeps them in step. Changing a default on one side only makes it fail.
TEST(MwSettingsSource, StoreDefaultsAreTheWindowDefaults) {
  SConfig store;
  store.setup_default_config(nullptr);
  EXPECT_TRUE(read_mw_settings(store, system_config_values{}) == mw_settings{});
}

TEST(MwSettingsSource, EachSettingComesFromItsOwnOption) {
  // One row per option: the setter to call, the value to pass and a predicate that recognises that
  // value in the result. All setters take an int, so switches are passed as 0 or 1 and share a
  // table with heights and theme numbers.
  struct option_case {
    const char *name;
    void (SConfig::*set)(int);
    int value;
    bool (*check)(const mw_settings &);
  };
  // Each value must differ from the option's default. With a default value the predicate would
  // already hold for untouched settings, and the count of differences would be 0 instead of 1.
  const option_case cases[] = {
      {"layout", &SConfig::set_current_layout, 1, [](const mw_settings &s) { return s.current_layout == 1; }},
      {"docked", &SConfig::set_automap_docked, 0, [](const mw_settings &s) { return !s.automap_docked; }},
      {"map shown", &SConfig::set_automap_display, 0, [](const mw_settings &s) { return !s.automap_display; }},
      {"group", &SConfig::set_group_status_display, 2, [](const mw_settings &s) { return s.group_status_display == 2; }},
      {"invert", &SConfig::set_group_status_inverted_bars, 0,
       [](const mw_settings &s) { return !s.group_status_inverted_bars; }},
      {"direction", &SConfig::set_direction_button_enable, 1,
       [](const mw_settings &s) { return s.direction_button_enable; }},
      {"hint", &SConfig::set_hint_button_enable, 0, [](const mw_settings &s) { return !s.hint_button_enable; }},
      {"fkey", &SConfig::set_fkey_button_display, 1, [](const mw_settings &s) { return s.fkey_button_display; }},
      {"popup", &SConfig::set_popup_display, 0, [](const mw_settings &s) { return !s.popup_display; }},
      {"status bar", &SConfig::set_status_bar, 0, [](const mw_settings &s) { return !s.status_bar; }},
      {"sky", &SConfig::set_sky_bar, 0, [](const mw_settings &s) { return !s.sky_bar; }},
      {"hp", &SConfig::set_hpbar_enable, 0, [](const mw_settings &s) { return !s.hpbar_enable; }},
      {"exp", &SConfig::set_exp_display, 0, [](const mw_settings &s) { return !s.exp_display; }},
      {"enemy", &SConfig::set_enemy_hpbar_enable, 0, [](const mw_settings &s) { return !s.enemy_hpbar_enable; }},
      {"channel", &SConfig::set_channel_window_enable, 1, [](const mw_settings &s) { return s.channel_window_enable; }},
      {"channel height", &SConfig::set_channel_window_height, 40,
       [](const mw_settings &s) { return s.channel_window_height == 40; }},
      {"dupe", &SConfig::set_channel_window_dupe, 0, [](const mw_settings &s) { return !s.channel_window_dupe; }},
      {"input height", &SConfig::set_input_height, 60, [](const mw_settings &s) { return s.input_height == 60; }},
      {"flash", &SConfig::set_colorflash_enable, 0, [](const mw_settings &s) { return !s.colorflash_enable; }},
      {"pushthrough", &SConfig::set_cmd_pushthrough, 1, [](const mw_settings &s) { return s.cmd_pushthrough; }},
      {"echo", &SConfig::set_local_echo, 0, [](const mw_settings &s) { return !s.local_echo; }},
      {"separator", &SConfig::set_cmd_separator, 0, [](const mw_settings &s) { return !s.cmd_separator; }},
      {"keypad", &SConfig::set_keypad_walking, 0, [](const mw_settings &s) { return !s.keypad_walking; }},
      {"scrollbar", &SConfig::set_mw_scrollbar_enable, 0, [](const mw_settings &s) { return !s.mw_scrollbar_enable; }},
      {"locking", &SConfig::set_locking_scrollback_enable, 1,
       [](const mw_settings &s) { return s.locking_scrollback_enable; }},
      {"links", &SConfig::set_url_hotlinking, 0, [](const mw_settings &s) { return !s.url_hotlinking; }},
      {"compact", &SConfig::set_compact_mode, 1, [](const mw_settings &s) { return s.compact_mode; }},
      {"button theme", &SConfig::set_current_theme, 40, [](const mw_settings &s) { return s.current_theme == 40; }},
      {"background theme", &SConfig::set_current_background_theme, 90,
       [](const mw_settings &s) { return s.current_background_theme == 90; }},
      {"style", &SConfig::set_theme_bg_setting, 4, [](const mw_settings &s) { return s.theme_bg_setting == 4; }},
      {"font colours", &SConfig::set_font_colors_setting, 3,
       [](const mw_settings &s) { return s.font_colors_setting == 3; }},
      {"sound", &SConfig::store_system_audio, 0, [](const mw_settings &s) { return !s.system_audio_enable; }},
  };
  for (const option_case &c : cases) {
    SCOPED_TRACE(c.name);
    SConfig store;
    // Defaults are loaded before the setter runs, so the chosen option is the store's only
    // departure from them.
    store.setup_default_config(nullptr);
    (store.*c.set)(c.value);
    // An empty system configuration adds nothing of its own, which leaves the store as the sole
    // cause of a difference.
    const mw_settings read = read_mw_settings(store, system_config_values{});
    EXPECT_TRUE(c.check(read));
    // Nothing else moved.
    const mw_settings defaults;
    int differences = 0;
    // Counts the rows whose predicate holds now but not for the defaults. The row under test is
    // among them, hence the expected 1: for "popup" set to 0, its own predicate turns true and the
    // others stay as they were. If the same option also fed a second switch, the count would be 2.
    // A numeric field counts only when it reaches the value listed in its row.
    for (const option_case &other : cases)
      if (other.check(read) && !other.check(defaults)) differences++;
    EXPECT_EQ(differences, 1);
  }
  // voting_reminders is taken from the second argument, so it cannot be a table row, whose setters
  // all belong to SConfig.
  system_config_values system;
  system.voting_reminders = 1;
  SConfig store;
  store.setup_default_config(nullptr);
  EXPECT_EQ(read_mw_settings(store, system).voting_reminders, 1);
}

}  // namespace
