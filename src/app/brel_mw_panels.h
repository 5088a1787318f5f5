// The main window's panels beyond the scrollback and the input line. Each slot
// is filled once by brel_mw::create_panels and placed by layout_panels from the
// layout's field of the same name; an empty slot is skipped.
#pragma once

class brel_embedded_window;
class brel_status_display;
class brel_status_bar;

struct brel_mw_panels {
  brel_embedded_window *direction_buttons = nullptr;
  brel_embedded_window *hint_buttons = nullptr;
  brel_embedded_window *fkey_buttons = nullptr;
  brel_embedded_window *popup_buttons = nullptr;
  brel_embedded_window *channel_window = nullptr;
  brel_embedded_window *group_display = nullptr;
  brel_status_display *status_display = nullptr;
  brel_status_bar *status_bar = nullptr;
  brel_embedded_window *automap = nullptr;
};
