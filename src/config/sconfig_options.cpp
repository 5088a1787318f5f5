// The option setters with their effects on menus and panels, and the
// operations that bring the windows in line with the current config.
#include <cstring>

#include "support/debug_log.h"
#include "config/sconfig.h"

// With no current character every option reads as 0, so sync_menus and the other readers see "off"
// instead of following a null pointer.
int SConfig::get_option(char_option option) const {
  return current_char_cfg_ ? current_char_cfg_->options[option] : 0;
}

// The value is stored before the effects run, because the effects look at the configuration again:
// the status display case asks for all three bars, not just the one being set. With no current
// character the call does nothing at all.
void SConfig::set_option(char_option option, int value) {
  if (!current_char_cfg_) return;
  const option_info &info = option_table_entry(option);
  // Only options flagged EFFECT_SKIP_UNCHANGED stop here on an equal value. The others run their
  // effects again, which is what lets a caller refresh a menu mark by setting an option to the
  // value it already has.
  if ((info.effects & EFFECT_SKIP_UNCHANGED) && current_char_cfg_->options[option] == value) return;
  current_char_cfg_->options[option] = value;
  run_setter_effects(option, value);
}

// A command of 0 is dropped, so a lookup that finds no menu item leaves the radio selection as it
// is.
void SConfig::check_radio(int command) {
  if (command && listener_) listener_->check_menu_item(command, true);
}

// Effects run in a fixed order: the menu mark, the option's special case, the panel layout, then
// the status report. Without a listener the value is merely stored.
void SConfig::run_setter_effects(char_option option, int value) {
  if (!listener_) return;
  const option_info &info = option_table_entry(option);
  if (info.effects & EFFECT_MENU) {
    // An option with a menu_command is a check item, marked when the value is nonzero. With 0
    // there, the option is taken as a radio group, and the item to select is looked up from the
    // option and its value together.
    if (info.menu_command)
      listener_->check_menu_item(info.menu_command, value != 0);
    else
      check_radio(option_menu_command(option, value));
  }
  switch (info.special) {
    case option_special::none:
      break;
    case option_special::apply_main_font:
      listener_->apply_main_font();
      break;
    case option_special::status_bar_panel:
      // Before login the bar is left alone and just the stored value changes; sync_menus shows or
      // hides it later if it runs while logged in.
      if (logged_in()) listener_->show_status_bar(value != 0);
      break;
    case option_special::sky_bar:
      if (logged_in()) listener_->show_sky_bar(value != 0);
      break;
    // Three options share this case, and the option itself tells which bar is meant. Whatever is
    // neither OPT_EXP_DISPLAY nor OPT_HPBAR_ENABLE counts as the enemy bar, so a fourth option
    // routed here would drive that one.
    case option_special::status_display_bar: {
      status_display_bar bar = option == OPT_EXP_DISPLAY   ? status_display_bar::experience
                               : option == OPT_HPBAR_ENABLE ? status_display_bar::health
                                                            : status_display_bar::enemy;
      listener_->set_status_display_bar(bar, value != 0);
      // The display as a whole stays up while at least one of its bars is on. Turning experience
      // off while health is on still passes true; it is hidden when the last of the three goes
      // off.
      if (logged_in())
        listener_->show_status_display(get_exp_display() || get_hpbar_enable() || get_enemy_hpbar_enable());
      break;
    }
    case option_special::group_display:
      // Only switching off needs a call here; any other value leaves the display to the option's
      // remaining effects.
      if (value == 0) listener_->hide_group_display();
      break;
    case option_special::full_relayout:
      listener_->full_relayout();
      break;
    case option_special::theme_buttons:
      listener_->apply_theme(false);
      break;
    case option_special::theme_background:
      listener_->apply_theme(true);
      break;
    case option_special::main_scrollbar:
      listener_->apply_main_scrollbar(value != 0);
      break;
    case option_special::channel_window:
      listener_->enable_channel_window(value != 0);
      break;
  }
  // The layout comes after the special case, so the panels are placed with the bars already shown
  // or hidden.
  if (info.effects & EFFECT_LAYOUT) listener_->layout_panels();
  if (info.effects & EFFECT_STATUS) listener_->status_changed();
}

void SConfig::reset_to_defaults() {
  if (!current_char_cfg_) return;
  current_char_cfg_->reset_options();
  // These menu items are not touched by sync_menus.
  static const char_option rechecked[] = {OPT_CMD_PUSHTHROUGH,           OPT_LOCAL_ECHO,     OPT_CMD_SEPARATOR,
                                          OPT_KEYPAD_WALKING,            OPT_LOCKING_SCROLLBACK_ENABLE,
                                          OPT_URL_HOTLINKING,            OPT_CHANNEL_WINDOW_DUPE,
                                          OPT_COLORFLASH_ENABLE};
  // Each option is set to the value it already holds. The configuration does not change; the call
  // is made for the setter's effects, since reset_options changed the values without telling the
  // windows.
  for (char_option option : rechecked) set_option(option, get_option(option));
  sync_menus();
}

// Selects the items of the three theme radio groups from the configuration and then has the
// windows take the theme. sync_menus does not cover these groups, so bringing all menus in line
// takes both calls.
void SConfig::sync_theme_menus() {
  if (!listener_) return;
  check_radio(button_theme_menu_command(get_current_theme()));
  check_radio(background_theme_menu_command(get_current_background_theme()));
  check_radio(background_style_menu_command(get_theme_bg_setting()));
  listener_->apply_theme(false);
  listener_->status_changed();
}

// Pushes the stored values straight to the listener instead of going through set_option. Nothing
// is written back, and the costly relayout happens once at the end rather than once per option.
void SConfig::sync_menus() {
  if (!listener_) return;
  sconfig_listener &l = *listener_;
  check_radio(layout_menu_command(get_current_layout()));
  check_radio(group_display_menu_command(get_group_status_display()));

  static const char_option status_marks[] = {OPT_STATUS_BAR, OPT_SKY_BAR, OPT_HPBAR_ENABLE, OPT_ENEMY_HPBAR_ENABLE,
                                             OPT_EXP_DISPLAY};
  // The marks in these lists are sent without a test for 0, so an option added to one needs a
  // menu_command of its own in the option table. Radio groups go through check_radio instead.
  for (char_option option : status_marks)
    l.check_menu_item(option_table_entry(option).menu_command, get_option(option) != 0);

  if (logged_in()) {
    l.show_status_display(get_exp_display() || get_hpbar_enable() || get_enemy_hpbar_enable());
    l.show_status_bar(get_status_bar() != 0);
  }

  static const char_option channel_marks[] = {OPT_COLORFLASH_ENABLE, OPT_CHANNEL_WINDOW_ENABLE,
                                              OPT_CHANNEL_WINDOW_DUPE};
  for (char_option option : channel_marks)
    l.check_menu_item(option_table_entry(option).menu_command, get_option(option) != 0);
  l.enable_channel_window(get_channel_window_enable() != 0);

  static const char_option panel_marks[] = {OPT_POPUP_DISPLAY,      OPT_FKEY_BUTTON_DISPLAY, OPT_DIRECTION_BUTTON_ENABLE,
                                            OPT_HINT_BUTTON_ENABLE, OPT_MW_SCROLLBAR_ENABLE, OPT_COMPACT_MODE,
                                            OPT_AUTOMAP_DISPLAY,    OPT_AUTOMAP_DOCKED};
  for (char_option option : panel_marks)
    l.check_menu_item(option_table_entry(option).menu_command, get_option(option) != 0);
  // The input and scrollback items, and the colour scheme, follow a character
  // switch here too; otherwise they would keep the previous character's marks.
  static const char_option input_marks[] = {OPT_GROUP_STATUS_INVERTED_BARS, OPT_CMD_PUSHTHROUGH,
                                            OPT_LOCAL_ECHO,                 OPT_CMD_SEPARATOR,
                                            OPT_KEYPAD_WALKING,             OPT_LOCKING_SCROLLBACK_ENABLE,
                                            OPT_URL_HOTLINKING};
  for (char_option option : input_marks)
    l.check_menu_item(option_table_entry(option).menu_command, get_option(option) != 0);
  check_radio(font_colors_menu_command(get_font_colors_setting()));

  // The size is set before the automap is shown, and full_relayout follows both, so the panels are
  // placed around the automap in its final state.
  l.set_automap_size(get_automap_size());
  l.update_automap_menus();
  l.show_automap(get_automap_display() != 0);
  l.apply_main_scrollbar(get_mw_scrollbar_enable() != 0);
  l.full_relayout();
  l.status_changed();
}

// Starting the output can fail, and then the switch turns itself off again. The field is set
// before the listener is called, so status_changed already finds the new value.
void SConfig::SetSystemAudio(int on) {
  if (on == system_audio_enable_) return;
  system_audio_enable_ = on;
  if (listener_) {
    listener_->status_changed();
    if (!on) {
      listener_->stop_audio();
    } else if (!listener_->start_audio()) {
      if (get_debug_level() > 0) debug_print("SConfig::SetSystemAudio() - unable to start audio.  Disabling.\n");
      // The nested call gets past the equality test because the field already holds the nonzero
      // value. It sets the field to 0, stops the audio and clears the mark, and then control
      // returns here.
      SetSystemAudio(0);
    }
    // The mark follows the field and not the argument: after a failed start on is still 1 while
    // the field is 0, and the item must end up unchecked.
    listener_->check_menu_item(MENU_ENABLE_SOUNDS, system_audio_enable_ != 0);
  }
}

// --- Fonts ---

void SConfig::apply_font() {
  if (!current_char_cfg_) {
    if (get_debug_level() > 0) debug_print("Error in SConfig::apply_font(), null current_char_cfg.\n");
    return;
  }
  const char_cfg &cfg = *current_char_cfg_;
  // Only the sizes in force are recorded here. The descriptions in force are set by the two store
  // functions and by set_fonts_in_force.
  main_size_in_force_ = cfg.font_size;
  button_size_in_force_ = cfg.button_font_size;
  if (listener_) listener_->apply_fonts(cfg.font.c_str(), cfg.font_size, cfg.button_font.c_str(), cfg.button_font_size);
}

// The font in force is remembered even without a current character; the character's own copy is
// updated only when there is one. A null description is kept as an empty string.
void SConfig::store_main_font(const char *description, int point_size) {
  main_font_in_force_ = description ? description : "";
  main_size_in_force_ = point_size;
  if (!current_char_cfg_) return;
  current_char_cfg_->font = main_font_in_force_;
  current_char_cfg_->font_size = point_size;
}

void SConfig::store_button_font(const char *description, int point_size) {
  button_font_in_force_ = description ? description : "";
  button_size_in_force_ = point_size;
  if (!current_char_cfg_) return;
  current_char_cfg_->button_font = button_font_in_force_;
  current_char_cfg_->button_font_size = point_size;
}

// Records what the windows really use without touching the character's configuration, so a
// substituted font does not replace the one the user chose.
void SConfig::set_fonts_in_force(const char *main_description, int main_size, const char *button_description,
                                 int button_size) {
  main_font_in_force_ = main_description ? main_description : "";
  main_size_in_force_ = main_size;
  button_font_in_force_ = button_description ? button_description : "";
  button_size_in_force_ = button_size;
}

// The pointer leads into the character's own string and holds only until that font is stored again
// or the character goes away. Without a character the result is a fixed text, never null.
const char *SConfig::get_font() const { return current_char_cfg_ ? current_char_cfg_->font.c_str() : "junk"; }

const char *SConfig::get_button_font() const {
  return current_char_cfg_ ? current_char_cfg_->button_font.c_str() : "junk";
}

int SConfig::get_font_size() const { return current_char_cfg_ ? current_char_cfg_->font_size : 0; }

int SConfig::get_button_font_size() const { return current_char_cfg_ ? current_char_cfg_->button_font_size : 0; }

// --- Popup windows ---

popup_window_geometry SConfig::get_popup_window(const char *name) const {
  popup_window_geometry result;
  // The search uses the name as set_name stored it, not the raw argument, so both sides are
  // compared in the stored form. If nothing is found, the caller gets a default geometry that
  // already carries this name.
  result.set_name(name);
  if (current_char_cfg_) {
    const popup_window_geometry *found = current_char_cfg_->find_popup(result.name);
    if (found) return *found;
  }
  return result;
}

void SConfig::set_popup_window(const popup_window_geometry &record) {
  if (!current_char_cfg_) return;
  popup_window_geometry *found = current_char_cfg_->find_popup(record.name);
  if (!found) {
    add_popup_record(current_char_cfg_->popup_windows, record);
    return;
  }
  // The record is updated field by field and keeps its own name. The size check comes last because
  // it has to judge the sizes just copied.
  found->x = record.x;
  found->y = record.y;
  found->requested_width = record.requested_width;
  found->requested_height = record.requested_height;
  found->width = record.width;
  found->height = record.height;
  found->drop_impossible_size();
}
