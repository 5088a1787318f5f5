/*
 * Compares the whole line built from an mw_settings value with literal text, so a digit that is
 * moved, missing or added fails the test. The line is a fixed word, twenty one-character fields in
 * a fixed order, then three theme numbers, each after a space and padded to two places. The
 * table's cases change a few settings and leave the other positions at their defaults, which shows
 * which position a setting drives.
 */
#include "app/status_report.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(StatusReport, DefaultSettings) {
  // audio, separator, direction, hint, fkey, status bar, sky, exp, hp, enemy, popup,
  // group, layout, map shown, docked, channel, dupe, flash, font colours, voting.
  EXPECT_EQ(build_status_report(mw_settings{}), "sklstatus 11010111111121101100  1  2  3");
}

TEST(StatusReport, EachFieldAndOutOfRangeValues) {
  struct report_case {
    const char *name;
    // Edits a default-built mw_settings made anew for its row, so no row sees the changes of
    // another.
    std::function<void(mw_settings &)> change;
    const char *expected;
  };
  const report_case cases[] = {
      {"everything off",
       [](mw_settings &s) {
         s = mw_settings{};
         s.system_audio_enable = s.cmd_separator = s.hint_button_enable = s.status_bar = s.sky_bar = false;
         s.exp_display = s.hpbar_enable = s.enemy_hpbar_enable = s.popup_display = false;
         s.group_status_display = s.current_layout = 0;
         s.automap_display = s.automap_docked = s.channel_window_dupe = s.colorflash_enable = false;
         s.current_theme = s.current_background_theme = s.theme_bg_setting = 0;
       },
       "sklstatus 00000000000000000000  0  0  0"},
      {"the off-by-default switches on",
       [](mw_settings &s) {
         s.direction_button_enable = s.fkey_button_display = s.channel_window_enable = true;
         // Reported as 1 although the setting is 7: the field must stay one digit wide or all
         // later ones would shift.
         s.voting_reminders = 7;
       },
       "sklstatus 11111111111121111101  1  2  3"},
      {"group display and layout out of range report 0",
       [](mw_settings &s) {
         // Both values fall outside what the report accepts, one above and one below. Positions 12
         // and 13, by default 1 and 2, become 0.
         s.group_status_display = 3;
         s.current_layout = -1;
       },
       "sklstatus 11010111111001101100  1  2  3"},
      {"font colours 1 to 3 print as digits",
       [](mw_settings &s) { s.font_colors_setting = 3; }, "sklstatus 11010111111121101130  1  2  3"},
      {"font colours out of range report 9",
       [](mw_settings &s) { s.font_colors_setting = 4; }, "sklstatus 11010111111121101190  1  2  3"},
      {"negative font colours report 9",
       [](mw_settings &s) { s.font_colors_setting = -1; }, "sklstatus 11010111111121101190  1  2  3"},
      {"two-digit theme codes and a three-digit one",
       [](mw_settings &s) {
         // Two is a minimum width, not a limit: 40 fills it, and 100 makes the line one character
         // longer instead of being cut.
         s.current_theme = 40;
         s.current_background_theme = 90;
         s.theme_bg_setting = 100;
       },
       "sklstatus 11010111111121101100 40 90 100"},
  };
  for (const report_case &c : cases) {
    SCOPED_TRACE(c.name);
    mw_settings s;
    c.change(s);
    EXPECT_EQ(build_status_report(s), c.expected);
  }
}

}  // namespace
