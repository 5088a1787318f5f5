// The main window's automap: the display, the floating frame it moves into
// when not docked, its records, its menu commands and what it asks of the
// main window.
#pragma once

#include "app/panel_layout.h"
#include "automap/brel_automap_host.h"

class brel_mw;
class brel_automap_display;
class brel_automap_frame;

class brel_mw_automap : public brel_automap_host {
 public:
  // Creates the frame and the display and attaches the display to its records.
  explicit brel_mw_automap(brel_mw &window);

  brel_automap_display *display() const { return display_; }
  // Moves the display to where the settings put it (frame, main scrollback or
  // floating frame) and enables the map-size menu items; before each layout.
  void place();
  // Sizes and shows the floating frame as the layout says; after each layout.
  void apply_layout(const panel_layout &layout);
  // Menu commands 69 to 75; false for any other command.
  bool menu_command(int command);
  void smaller();
  void larger();
  // The connection dropped: the map is cleared.
  void reset();
  // The configuration's automap size (no write back).
  void apply_size(int cell_size);

  // --- brel_automap_host ---
  bool automap_connected() override;
  void automap_walk(const char *command) override;
  void automap_wall_bump() override;
  void automap_size_changed(int cell_size) override;
  void automap_return_focus(wxWindow *window) override;

 private:
  void relayout();

  brel_mw &window_;
  brel_automap_frame *frame_;
  brel_automap_display *display_;
};
