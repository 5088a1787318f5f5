// The main window's answer to setting changes: menu marks, layout, fonts, themes
// and the status report follow the configuration store through this listener.
#pragma once

#include "config/sconfig_listener.h"

class brel_mw;

class brel_mw_config_listener : public sconfig_listener {
 public:
  explicit brel_mw_config_listener(brel_mw &window) : window_(window) {}

  void check_menu_item(int command, bool checked) override;
  void layout_panels() override;
  void full_relayout() override { layout_panels(); }
  void status_changed() override;
  bool is_logged_in() override;
  void apply_main_font() override;
  void apply_theme(bool rebuild_background) override;
  void apply_fonts(const char *main_description, int main_size, const char *button_description,
                   int button_size) override;
  void apply_main_scrollbar(bool enabled) override;
  void show_status_bar(bool shown) override;
  void show_sky_bar(bool shown) override;
  void set_status_display_bar(status_display_bar bar, bool enabled) override;
  void show_status_display(bool shown) override;
  // Panels that join the window later follow these.
  void hide_group_display() override {}
  void enable_channel_window(bool) override { layout_panels(); }
  void set_automap_size(int size) override;
  void update_automap_menus() override;
  void show_automap(bool) override { update_automap_menus(); }
  int start_audio() override;
  void stop_audio() override;

 private:
  brel_mw &window_;
};
