/*
 * Packs the client's settings into one text line, with every value forced into a fixed
 * one-character field except the three theme numbers at the end.
 */
#include "app/status_report.h"

#include <cstdio>

namespace {

char flag(bool on) { return on ? '1' : '0'; }

// A 0/1/2 setting; anything else is reported as 0.
char small_choice(int value) { return value >= 0 && value <= 2 ? char('0' + value) : '0'; }

// Unlike small_choice, an out-of-range value becomes 9, so it can't be mistaken for the valid
// choice 0.
char font_colors(int value) { return value >= 0 && value <= 3 ? char('0' + value) : '9'; }

}  // namespace

std::string build_status_report(const mw_settings &s) {
  const char fields[] = {
      flag(s.system_audio_enable),
      flag(s.cmd_separator),
      flag(s.direction_button_enable),
      flag(s.hint_button_enable),
      flag(s.fkey_button_display),
      flag(s.status_bar),
      flag(s.sky_bar),
      flag(s.exp_display),
      flag(s.hpbar_enable),
      flag(s.enemy_hpbar_enable),
      flag(s.popup_display),
      small_choice(s.group_status_display),
      small_choice(s.current_layout),
      flag(s.automap_display),
      flag(s.automap_docked),
      flag(s.channel_window_enable),
      flag(s.channel_window_dupe),
      flag(s.colorflash_enable),
      font_colors(s.font_colors_setting),
      flag(s.voting_reminders != 0),
  };
  char numbers[48];
  // Themes 3, 12 and 0 give "  3 12  0"; wider numbers lengthen the line but still fit the buffer.
  snprintf(numbers, sizeof numbers, " %2d %2d %2d", s.current_theme, s.current_background_theme,
           s.theme_bg_setting);
  std::string line = "sklstatus ";
  // The array has no terminating zero, so its length must be passed.
  line.append(fields, sizeof fields);
  line += numbers;
  return line;
}
