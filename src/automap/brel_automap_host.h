// What the automap windows ask of the window that holds them.
#pragma once

class wxWindow;

class brel_automap_host {
 public:
  virtual ~brel_automap_host() = default;
  // The game connection is up: the map and the compass are live.
  virtual bool automap_connected() = 0;
  // A compass arrow was clicked: the walk command goes out as if typed.
  virtual void automap_walk(const char *command) = 0;
  // A walk into a wall: the bump sound.
  virtual void automap_wall_bump() = 0;
  // The cell size changed: store it and lay the panels out again.
  virtual void automap_size_changed(int cell_size) = 0;
  // The map took the keyboard focus; hand it back to the input line.
  virtual void automap_return_focus(wxWindow *window) = 0;
};
