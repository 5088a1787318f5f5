#include "app/mw_settings_source.h"

#include "config/sconfig.h"
#include "config/system_config.h"

mw_settings read_mw_settings(const SConfig &c, const system_config_values &system) {
  mw_settings s;
  s.current_layout = c.get_current_layout();
  s.automap_docked = c.get_automap_docked() != 0;
  s.automap_display = c.get_automap_display() != 0;
  s.group_status_display = c.get_group_status_display();
  s.group_status_inverted_bars = c.get_group_status_inverted_bars() != 0;
  s.direction_button_enable = c.get_direction_button_enable() != 0;
  s.hint_button_enable = c.get_hint_button_enable() != 0;
  s.fkey_button_display = c.get_fkey_button_display() != 0;
  s.popup_display = c.get_popup_display() != 0;
  s.status_bar = c.get_status_bar() != 0;
  s.sky_bar = c.get_sky_bar() != 0;
  s.hpbar_enable = c.get_hpbar_enable() != 0;
  s.exp_display = c.get_exp_display() != 0;
  s.enemy_hpbar_enable = c.get_enemy_hpbar_enable() != 0;
  s.channel_window_enable = c.get_channel_window_enable() != 0;
  s.channel_window_height = c.get_channel_window_height();
  s.channel_window_dupe = c.get_channel_window_dupe() != 0;
  s.input_height = c.get_input_height();
  s.colorflash_enable = c.get_colorflash_enable() != 0;
  s.cmd_pushthrough = c.get_cmd_pushthrough() != 0;
  s.local_echo = c.get_local_echo() != 0;
  s.cmd_separator = c.get_cmd_separator() != 0;
  s.keypad_walking = c.get_keypad_walking() != 0;
  s.mw_scrollbar_enable = c.get_mw_scrollbar_enable() != 0;
  s.locking_scrollback_enable = c.get_locking_scrollback_enable() != 0;
  s.url_hotlinking = c.get_url_hotlinking() != 0;
  s.compact_mode = c.get_compact_mode() != 0;
  s.current_theme = c.get_current_theme();
  s.current_background_theme = c.get_current_background_theme();
  s.theme_bg_setting = c.get_theme_bg_setting();
  s.font_colors_setting = c.get_font_colors_setting();
  s.system_audio_enable = c.GetSystemAudio() != 0;
  s.voting_reminders = system.voting_reminders;
  return s;
}
