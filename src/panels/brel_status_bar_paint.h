// The status bar's geometry and picture: status icons at the left, the sky bar
// from x = 100, then the game time, the ping and the lock icon at the right.
#pragma once

#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "panels/brel_status_bar_model.h"

struct status_bar_geometry {
  int text_top = 0;
  int ping_x = 0;
  int ping_right = 0;
  int time_x = 0;
  int time_right = 0;
  int lock_x = 0;
  int lock_right = 0;
  // The sky bar's place inside the status bar.
  int sky_x = 0;
  int sky_y = 0;
  int sky_width = 0;
  int sky_height = 0;
};

constexpr int status_bar_sky_x = 100;
constexpr int status_bar_min_sky_width = 21;
constexpr int status_icon_pitch = 18;
constexpr int status_icon_size = 17;
constexpr int lock_icon_size = 21;

// The x of status icon i.
constexpr int status_icon_x(int index) { return 2 + status_icon_pitch * index; }

// Places everything for a width x height bar. When the bar is too narrow, the
// sky bar keeps its minimum width and the right-hand items run past the edge.
status_bar_geometry layout_status_bar(int width, int height, const brel_font &font);

// The pictures the bar draws; a missing one (null) is skipped.
struct status_bar_images {
  const brel_bitmap *lock = nullptr;
  const brel_bitmap *icons[status_bar_model::icon_count] = {};
};

void render_status_bar(brel_bitmap &bitmap, const status_bar_model &model, const status_bar_geometry &geometry,
                       const brel_font &font, const status_bar_images &images, bool scroll_locked,
                       int border_sides);

enum class status_bar_click { none, unlock };

// What a pointer at x means: the tooltip to show (empty: none; null: leave it
// as it is) and whether a left press there unlocks the scrolling.
struct status_bar_pointer {
  const char *tooltip = "";
  status_bar_click click = status_bar_click::none;
};
status_bar_pointer status_bar_at(const status_bar_model &model, const status_bar_geometry &geometry, int x,
                                 bool scroll_locked, bool left_down);

// The tooltips of the five status icons.
const char *status_icon_tooltip(int index);
