// Where the channel window's tabs, page button and displays go inside its
// rectangle. Tabs share one row while they stay readable; past that they
// wrap onto further rows, so a tab never shrinks to nothing.
#pragma once

#include <vector>

struct channel_rect {
  int x = 0, y = 0, width = 1, height = 1;
  bool operator==(const channel_rect &) const = default;
};

struct channel_window_layout {
  channel_rect page_button;
  channel_rect placeholder_tab;  // "(no channel)"
  channel_rect display;          // every channel display and the blank one
  std::vector<channel_rect> tabs;
  int rows = 1;
  int per_row = 1;
  // The tab's own page button, in the tab's coordinates.
  static channel_rect tab_page_button(const channel_rect &tab);
};

// text_width and text_height: "123456789012345678" measured in the panel font.
// tab_count: the tabs on the current page.
channel_window_layout layout_channel_window(int x, int y, int width, int height, int text_width, int text_height,
                                            int tab_count);
// A tab narrower than this no longer shows a useful part of its name.
int min_channel_tab_width(int text_width);
