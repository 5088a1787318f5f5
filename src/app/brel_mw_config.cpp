/*
 * Applies each changed setting to the running window: it marks menu items, shows or hides panels,
 * switches fonts and themes, and starts or stops the audio. Program-wide state such as the theme
 * or the fonts is changed first, and the window is then told to pick it up. Changes that move
 * panels end in a layout pass, which reads the settings again.
 */
#include "app/brel_mw_config.h"

#include "app/brel_menu_bar.h"
#include "app/brel_mw.h"
#include "app/brel_mw_automap.h"
#include "audio/brel_audio_output.h"
#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "config/themes.h"
#include "panels/brel_sky_bar.h"
#include "panels/brel_status_bar.h"
#include "panels/brel_status_display.h"
#include "text/brel_main_window.h"

// A command without a menu item is ignored, and so is an item that cannot be checked, because wx
// asserts when such an item is marked.
void brel_mw_config_listener::check_menu_item(int command, bool checked) {
  wxMenuBar *bar = window_.menu_bar();
  if (!bar || !bar->FindItem(command)) return;
  wxMenuItem *item = bar->FindItem(command);
  if (item->IsCheckable()) item->Check(checked);
}

// The repaint is requested here because the layout pass itself refreshes the frame only when the
// background picture changed.
void brel_mw_config_listener::layout_panels() {
  window_.layout_panels();
  window_.Refresh(false);
}

void brel_mw_config_listener::status_changed() { window_.request_status_report(); }

// Only the full login counts; a connection still at any earlier login state answers false.
bool brel_mw_config_listener::is_logged_in() { return window_.login_state() == LOGIN_LOGGED_IN; }

void brel_mw_config_listener::apply_main_font() { window_.apply_main_font(); }

// The theme is switched before the window applies it, since the background is built from the
// current theme's colours. In the other order it would be drawn in the old ones.
void brel_mw_config_listener::apply_theme(bool rebuild_background) {
  SConfig &config = SConfig::instance();
  switch_themes(config.get_current_theme(), config.get_current_background_theme());
  window_.apply_theme(rebuild_background);
}

// Both fonts are replaced in one step, and then the main text and the panels are each told to take
// up their own.
void brel_mw_config_listener::apply_fonts(const char *main_description, int main_size,
                                          const char *button_description, int button_size) {
  apply_program_fonts(main_description, main_size, button_description, button_size);
  window_.apply_main_font();
  window_.apply_panel_fonts();
}

void brel_mw_config_listener::apply_main_scrollbar(bool enabled) {
  if (window_.main_display()) {
    window_.main_display()->set_scrollbar_shown(enabled);
    window_.main_display()->refresh();
  }
}

void brel_mw_config_listener::set_automap_size(int size) {
  if (window_.automap()) window_.automap()->apply_size(size);
}

// The layout pass places the status bar without touching its visibility, so it has to be shown or
// hidden here. The pass that follows then rearranges the panels.
void brel_mw_config_listener::show_status_bar(bool shown) {
  if (brel_status_bar *bar = window_.panels().status_bar) bar->Show(shown);
  layout_panels();
}

void brel_mw_config_listener::show_sky_bar(bool shown) {
  if (brel_status_bar *bar = window_.panels().status_bar) bar->sky_bar()->Show(shown);
}

// Starts from the parts now shown and changes just one: turning the enemy bar on leaves the health
// bars and experience as they are. The next layout pass sets all three again from the settings, so
// a change that is not stored there lasts only until then.
void brel_mw_config_listener::set_status_display_bar(status_display_bar which, bool enabled) {
  brel_status_display *display = window_.panels().status_display;
  if (!display) return;
  status_display_parts parts = display->model().shown;
  if (which == status_display_bar::health) parts.health_bars = enabled;
  if (which == status_display_bar::experience) parts.experience = enabled;
  if (which == status_display_bar::enemy) parts.enemy_bar = enabled;
  display->set_parts(parts);
}

// As with the status bar, layout leaves this panel's visibility alone, so Show() is the step that
// decides it.
void brel_mw_config_listener::show_status_display(bool shown) {
  if (brel_status_display *display = window_.panels().status_display) display->Show(shown);
  layout_panels();
}

// The state is read from the configuration store, so show_automap() can ignore its argument; the
// store must already hold the new value when this runs.
void brel_mw_config_listener::update_automap_menus() {
  if (window_.menu_bar()) window_.menu_bar()->enable_map_size_items(SConfig::instance().get_automap_display() != 0);
}

// The leading :: selects the global function; without it the method would call itself without end.
int brel_mw_config_listener::start_audio() { return ::start_audio(); }

void brel_mw_config_listener::stop_audio() { ::stop_audio(); }
