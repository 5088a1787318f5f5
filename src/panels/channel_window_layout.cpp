/*
 * Computes the channel window's rectangles from its size, the measured text and the tab count. It
 * settles the tab width and the number of tabs per row first, because the row count decides where
 * the display starts. Sizes are held to at least 1, even in a tiny window.
 */
#include "panels/channel_window_layout.h"

#include <algorithm>

int min_channel_tab_width(int text_width) { return std::max(text_width / 3, 8); }

channel_rect channel_window_layout::tab_page_button(const channel_rect &tab) {
  const int side = std::max(tab.height - 6, 1);
  return {tab.width - tab.height + 2, 3, side, side};
}

channel_window_layout layout_channel_window(int X, int Y, int W, int H, int tw, int th, int tab_count) {
  channel_window_layout out;
  const int n = std::max(tab_count, 1);
  const int rh = th + 4;
  const int room = std::max(W - rh - 1, 1);
  out.page_button = {X + room + 2, Y + 2, std::max(rh - 4, 1), std::max(rh - 4, 1)};

  const int widest = tw + th;
  int tab_width = std::min(room / n - 2, widest);
  int per_row = n;
  const int narrowest = min_channel_tab_width(tw);
  if (tab_width < narrowest && n > 1) {
    // With room 479, text width 120 and 20 tabs, one row would give width 21, below the minimum of
    // 40. So 479 / 42 = 11 tabs share a row at width 41, in 2 rows.
    per_row = std::clamp(room / (narrowest + 2), 1, n);
    tab_width = std::min(room / per_row - 2, widest);
  }
  tab_width = std::max(tab_width, 1);
  out.per_row = per_row;
  // Division rounded up, so a partly filled last row counts.
  out.rows = (n + per_row - 1) / per_row;

  out.placeholder_tab = {X + 1, Y + 1, tab_width, rh};
  const int row_block = out.rows * rh;
  out.display = {X, Y + row_block + 1, std::max(W, 1), std::max(H - row_block - 1, 1)};
  for (int i = 0; i < tab_count; i++) {
    const int row = i / per_row, column = i % per_row;
    out.tabs.push_back({X + 1 + column * (tab_width + 2), Y + 1 + row * rh, tab_width, rh});
  }
  return out;
}
