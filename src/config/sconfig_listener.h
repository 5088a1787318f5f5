// What the configuration store asks of the windows when a setting changes. The
// main window implements it; the store works without one (nothing is shown then).
#pragma once

enum class status_display_bar { experience, health, enemy };

class sconfig_listener {
 public:
  virtual ~sconfig_listener() = default;

  // Sets the mark of a check item, or selects a radio item when checked is true.
  virtual void check_menu_item(int command, bool checked) = 0;
  // layout_panels and a repaint.
  virtual void layout_panels() = 0;
  // Re-places the automap and group display, then layout_panels (a layout change).
  virtual void full_relayout() = 0;
  // Raises the flag that sends the status report line to the server.
  virtual void status_changed() = 0;
  virtual bool is_logged_in() = 0;

  virtual void apply_main_font() = 0;
  virtual void apply_theme(bool rebuild_background) = 0;
  // Builds the main, button and panel fonts from descriptions; an empty or
  // unreadable description keeps the font's face and only sets its size.
  virtual void apply_fonts(const char *main_description, int main_size, const char *button_description,
                           int button_size) = 0;

  virtual void show_status_bar(bool shown) = 0;
  virtual void show_sky_bar(bool shown) = 0;
  virtual void set_status_display_bar(status_display_bar bar, bool enabled) = 0;
  virtual void show_status_display(bool shown) = 0;
  virtual void hide_group_display() = 0;
  // Shows or hides the main scrollback's scroll bar and repaints it.
  virtual void apply_main_scrollbar(bool enabled) = 0;
  virtual void enable_channel_window(bool enabled) = 0;

  virtual void set_automap_size(int size) = 0;
  virtual void update_automap_menus() = 0;
  virtual void show_automap(bool shown) = 0;

  // 1 when the audio output started.
  virtual int start_audio() = 0;
  virtual void stop_audio() = 0;
};
