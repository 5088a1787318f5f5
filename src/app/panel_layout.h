// The main window's panel arithmetic: where every panel goes for a client size,
// the settings and the sizes the panels ask for. Pure, so it runs without a display.
#pragma once

#include "app/mw_settings.h"

struct layout_rect {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
  bool operator==(const layout_rect &) const = default;
};

// A panel's place; `placed` is false when this pass leaves the panel where it was.
struct panel_placement {
  bool placed = false;
  bool shown = false;
  layout_rect rect;
};

// What the panels report about themselves before the pass.
struct panel_preferred_sizes {
  int map_width = 0;
  int map_height = 0;
  int direction_width = 0;  // the direction buttons; the hint column shares the width
  int direction_height = 0;
  int group_height = 0;      // the group display's required height
  int fkey_width = 0;        // the function-key buttons' width at height 46
};

struct panel_layout {
  // The floating map frame's client size (when the map is not docked).
  panel_placement map_frame;
  // The map inside the frame (not docked) or on the frame's left column (layouts 1, 2).
  panel_placement automap;
  panel_placement direction_buttons;
  panel_placement hint_buttons;
  panel_placement group_display;
  panel_placement fkey_buttons;
  panel_placement popup_buttons;
  panel_placement status_bar;
  panel_placement input_window;
  panel_placement status_display;
  panel_placement channel_window;
  panel_placement main_scrollback;
};

constexpr int button_row_height = 46;
constexpr int status_bar_height = 21;
constexpr int status_display_row_height = 21;
constexpr int left_column_width = 160;

// Runs the layout pass for a client area of width x height (already resolved
// against the recorded size). Every width and height handed out is at least 1.
panel_layout compute_panel_layout(int width, int height, const mw_settings &settings, bool logged_in,
                                  const panel_preferred_sizes &sizes);

// The client size of the last resize that had both values non-zero, and the
// double-resize rule built on it.
class client_size_record {
 public:
  // False when (width, height) equals the recorded size: the resize is a repeat
  // and is ignored. Otherwise records it (unless a value is 0) and returns true.
  bool accept_resize(int width, int height);
  // The size a layout pass uses: the given one, or the recorded one when either
  // value is 0 (a minimised window).
  void effective_size(int &width, int &height) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
};
