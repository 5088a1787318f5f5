// The main window's channel window and group display: created with the
// window, attached to the group record, placed by the layout, fed the
// diverted game text, and cleared when the connection drops.
#pragma once

#include <memory>

#include "app/panel_layout.h"
#include "panels/channel_window_model.h"

class brel_mw;
class brel_game_session;
class brel_button_host;
class brel_text_host;
class brel_channel_window;
class brel_group_display;

class brel_mw_channels {
 public:
  brel_mw_channels(brel_mw &window, brel_game_session &session, brel_button_host &buttons, brel_text_host *text_host);
  ~brel_mw_channels();

  brel_channel_window &channel_window() { return *channels_; }
  brel_group_display &group_display() { return *group_; }

  // Before each layout: the group display joins the left column (layouts 1
  // and 2) or the main scrollback (layout 0).
  void place();
  void preferred_sizes(panel_preferred_sizes &sizes) const;
  // After each layout: the channel window's rectangle and visibility, the
  // group display's visibility in the left column.
  void apply_layout(const panel_layout &layout);

  // A piece of game text while a chdiv may be in force: the channel window
  // takes it when the route says so; the caller shows it in the main
  // scrollback (or, outside a diversion, the current output) when to_main.
  channel_text_route divert_text(const char *text, int length, bool diversion);
  void begin_chunk();
  void end_chunk();
  // //cclear, //chanclear and Clear Scrollback: every tab goes and a
  // diversion in force ends, so later game text reaches the main scrollback.
  void clear_channels();
  // The connection dropped: no diversion, no group.
  void disconnected();
  void main_font_changed();
  void panel_font_changed();
  void theme_changed();

 private:
  void group_record(const char *payload);

  brel_mw &window_;
  brel_game_session &session_;
  std::unique_ptr<brel_channel_window> channels_;
  brel_group_display *group_;
};
