/*
 * Computes the panel rectangles by cutting strips off the client area. The side columns move the
 * left and right edges inwards, then the rows at the bottom are stacked upwards, the channel
 * window takes its share from the top and the main scrollback gets what remains. The order of the
 * steps decides which panel lies outside which, since each step starts from the edges the earlier
 * ones left. A separate small class remembers the last usable client size for such a pass.
 */
#include "app/panel_layout.h"

namespace {

int at_least_one(int value) { return value < 1 ? 1 : value; }

// Also marks the panel as shown, so a caller that wants it hidden must set shown after this call,
// as the floating map does.
void place(panel_placement &panel, int x, int y, int width, int height) {
  panel.placed = true;
  panel.shown = true;
  panel.rect = {x, y, at_least_one(width), at_least_one(height)};
}

}  // namespace

panel_layout compute_panel_layout(int width, int height, const mw_settings &s, bool logged_in,
                                  const panel_preferred_sizes &sizes) {
  panel_layout out;
  const int W = width;
  const int H = height;
  int left = 0, right = W, top = 0, bottom = H;

  const bool map_docked_shown = s.automap_docked && s.automap_display;
  const bool group_on = s.group_status_display != 0;
  const bool button_row = s.fkey_button_display || s.popup_display;
  const bool column_layout = s.current_layout == 1 || s.current_layout == 2;

  // A docked map is placed only by the column layouts below; in layout 0 it stays unplaced.
  if (!s.automap_docked) {
    place(out.map_frame, 0, 0, sizes.map_width, sizes.map_height);
    out.map_frame.shown = s.automap_display;
    place(out.automap, 0, 0, sizes.map_width, sizes.map_height);
    out.automap.shown = s.automap_display;
  }

  // Direction and hint buttons stack down the right edge.
  out.direction_buttons.shown = s.direction_button_enable;
  out.hint_buttons.shown = s.hint_button_enable;
  if (s.direction_button_enable || s.hint_button_enable) {
    const int bw = sizes.direction_width;
    const int bh = sizes.direction_height;
    // Reserves the button width plus a 2-pixel margin on either side.
    right = right - bw - 4;
    int y = 2;
    if (s.direction_button_enable) {
      place(out.direction_buttons, right + 2, y, bw, bh);
      y = y + 2 + bh;
    }
    // The hint column takes the height left under the direction buttons: with those 100 high, it
    // starts at y = 104.
    if (s.hint_button_enable) place(out.hint_buttons, right + 2, y, bw, H - y);
  }

  // Left column of layouts 1 and 2: the docked map and the group display.
  if (s.current_layout == 1) {
    int column_width = left_column_width;
    int y = 2;
    if (map_docked_shown) {
      column_width = sizes.map_width;
      place(out.automap, 2, 2, sizes.map_width, sizes.map_height);
      y = 2 + sizes.map_height + 10;
    }
    if (group_on) place(out.group_display, 2, y, column_width, sizes.group_height);
  } else if (s.current_layout == 2) {
    // This column is built from the bottom up, the map first and the group display above it.
    int column_width = left_column_width;
    int y;
    if (map_docked_shown) {
      column_width = sizes.map_width;
      y = H - 2 - sizes.map_height;
      place(out.automap, 2, y, sizes.map_width, sizes.map_height);
      y = y - 10;
    } else {
      y = H - 2;
      if (button_row) y -= button_row_height;
    }
    if (group_on) {
      y = y - sizes.group_height;
      place(out.group_display, 2, y, column_width, sizes.group_height);
    }
  }

  if (column_layout) {
    if (map_docked_shown)
      left = sizes.map_width + 4;
    else if (group_on)
      left = left_column_width + 4;
  }
  // Keeps the middle at least one pixel wide when the side columns use up the whole width.
  if (right <= left) right = left + 1;

  // Button row along the bottom.
  if (button_row) bottom -= button_row_height;
  int x = left;
  out.fkey_buttons.shown = s.fkey_button_display;
  if (s.fkey_button_display) {
    place(out.fkey_buttons, x, bottom, sizes.fkey_width, button_row_height);
    x += sizes.fkey_width;
  }
  out.popup_buttons.shown = s.popup_display;
  // Runs to the window's full width W, not to right, so the row continues below the right-hand
  // column.
  if (s.popup_display) place(out.popup_buttons, x, bottom, W - x, button_row_height);

  if (s.status_bar) {
    bottom -= status_bar_height;
    place(out.status_bar, left, bottom, right - left, status_bar_height);
  }

  // With H = 600, a button row, a status bar and an input height of 30, bottom goes 554, 533, 503.
  bottom -= s.input_height;
  place(out.input_window, left, bottom, right - left, s.input_height);

  // The status display's visibility is decided elsewhere; only its place is set here.
  int status_height = 0;
  // Two rows are needed only when both HP bars are on; any other combination fits in one.
  if (s.enemy_hpbar_enable && s.hpbar_enable)
    status_height = 2 * status_display_row_height;
  else if (s.hpbar_enable || s.exp_display || s.enemy_hpbar_enable)
    status_height = status_display_row_height;
  if (status_height > 0) {
    bottom -= status_height;
    place(out.status_display, left, bottom, right - left, status_height);
  }

  if (logged_in && s.channel_window_enable) {
    // A percentage of what is left at this point, rounded down: 25 percent of 482 gives 120, and
    // the scrollback gets 362.
    const int channel_height = (bottom - top) * s.channel_window_height / 100;
    place(out.channel_window, left, top, right - left, channel_height);
    top += channel_height;
  } else {
    out.channel_window.shown = false;
  }

  place(out.main_scrollback, left, top, right - left, bottom - top);
  return out;
}

bool client_size_record::accept_resize(int width, int height) {
  if (width == width_ && height == height_) return false;
  // A minimised window keeps the old record: after 800 by 600, a resize to 0 by 0 returns true,
  // and coming back to 800 by 600 counts as a repeat.
  if (width != 0 && height != 0) {
    width_ = width;
    height_ = height;
  }
  return true;
}

void client_size_record::effective_size(int &width, int &height) const {
  // One zero replaces both values, so that width and height come from the same resize. Before the
  // first usable resize the record itself is 0 by 0.
  if (width == 0 || height == 0) {
    width = width_;
    height = height_;
  }
}
