/*
 * Copies option values into the settings struct, through one shared mapping that takes the source
 * of the values as a callable. The constructor passes the option table's defaults and the reader
 * passes the store's current values, so both fill the same fields in the same way. A new
 * option-backed setting therefore needs one line in the mapping to get its default and its stored
 * value.
 */
#include "app/mw_settings_source.h"

#include "config/option_table.h"
#include "config/sconfig.h"
#include "config/system_config.h"

namespace {

// Which option fills which setting, once for the defaults and the store alike.
template <class option_value>
void fill_from_options(mw_settings &s, option_value get) {
  // Number settings are copied as they are, without a range check; on/off settings become true for
  // any value other than 0.
  s.current_layout = get(OPT_CURRENT_LAYOUT);
  s.automap_docked = get(OPT_AUTOMAP_DOCKED) != 0;
  s.automap_display = get(OPT_AUTOMAP_DISPLAY) != 0;
  s.group_status_display = get(OPT_GROUP_STATUS_DISPLAY);
  s.group_status_inverted_bars = get(OPT_GROUP_STATUS_INVERTED_BARS) != 0;
  s.direction_button_enable = get(OPT_DIRECTION_BUTTON_ENABLE) != 0;
  s.hint_button_enable = get(OPT_HINT_BUTTON_ENABLE) != 0;
  s.fkey_button_display = get(OPT_FKEY_BUTTON_DISPLAY) != 0;
  s.popup_display = get(OPT_POPUP_DISPLAY) != 0;
  s.status_bar = get(OPT_STATUS_BAR) != 0;
  s.sky_bar = get(OPT_SKY_BAR) != 0;
  s.hpbar_enable = get(OPT_HPBAR_ENABLE) != 0;
  s.exp_display = get(OPT_EXP_DISPLAY) != 0;
  s.enemy_hpbar_enable = get(OPT_ENEMY_HPBAR_ENABLE) != 0;
  s.channel_window_enable = get(OPT_CHANNEL_WINDOW_ENABLE) != 0;
  s.channel_window_height = get(OPT_CHANNEL_WINDOW_HEIGHT);
  s.channel_window_dupe = get(OPT_CHANNEL_WINDOW_DUPE) != 0;
  s.input_height = get(OPT_INPUT_HEIGHT);
  s.colorflash_enable = get(OPT_COLORFLASH_ENABLE) != 0;
  s.cmd_pushthrough = get(OPT_CMD_PUSHTHROUGH) != 0;
  s.local_echo = get(OPT_LOCAL_ECHO) != 0;
  s.cmd_separator = get(OPT_CMD_SEPARATOR) != 0;
  s.keypad_walking = get(OPT_KEYPAD_WALKING) != 0;
  s.mw_scrollbar_enable = get(OPT_MW_SCROLLBAR_ENABLE) != 0;
  s.locking_scrollback_enable = get(OPT_LOCKING_SCROLLBACK_ENABLE) != 0;
  s.url_hotlinking = get(OPT_URL_HOTLINKING) != 0;
  s.compact_mode = get(OPT_COMPACT_MODE) != 0;
  s.current_theme = get(OPT_CURRENT_THEME);
  s.current_background_theme = get(OPT_CURRENT_BACKGROUND_THEME);
  s.theme_bg_setting = get(OPT_THEME_BG_SETTING);
  s.font_colors_setting = get(OPT_FONT_COLORS_SETTING);
}

}  // namespace

mw_settings::mw_settings() {
  fill_from_options(*this, [](char_option option) { return option_table_entry(option).default_value; });
  // Sound and voting reminders are not covered by the mapping, so the constructor and
  // read_mw_settings each have to set them.
  system_audio_enable = true;
  voting_reminders = system_config_values{}.voting_reminders;
}

mw_settings read_mw_settings(const SConfig &c, const system_config_values &system) {
  // Starts with the defaults, which the lines below then replace field by field.
  mw_settings s;
  fill_from_options(s, [&c](char_option option) { return c.get_option(option); });
  s.system_audio_enable = c.GetSystemAudio() != 0;
  s.voting_reminders = system.voting_reminders;
  return s;
}
