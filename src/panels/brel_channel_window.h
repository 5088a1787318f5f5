// The tabbed channel window above the main scrollback: one text display per
// channel plus "(all)", fed by chdiv diversions, with a tab per channel on
// two pages. A thin layer of windows over channel_window_model.
#pragma once

#include <memory>
#include <string>

#include "panels/brel_button_host.h"
#include "panels/channel_window_model.h"
#include "text/brel_transparent_window.h"

class brel_ansi_display;
class brel_channel_button;
class brel_channel_paging_button;
class brel_channel_display;
class brel_font;
class brel_text_host;

class brel_channel_window : public brel_transparent_window, private channel_view_factory {
 public:
  // Tabs and displays are children of parent.
  brel_channel_window(wxWindow *parent, brel_button_host &host, brel_text_host *text_host);
  ~brel_channel_window() override;

  // chdiv, chudiv and the diverted text.
  void divert_channel(const char *name);
  void clear_divert_channel();
  void display_socket_data(const char *bytes, int length);
  // Around a batch of stream data: forget, then redraw, the displays that received text.
  void clear_received_flags();
  void refresh_received();

  void select_channel(const std::string &name);
  void toggle_page();
  // A tab's page button: its channel moves to the other page.
  void move_channel(const std::string &name);
  // Every channel goes (//cclear, Clear Scrollback); a diversion ends with them.
  void clear_channels();
  // The main font for every display.
  void set_font(const brel_font *font);

  // The active channel's display (the blank one without channels).
  brel_ansi_display *active_display() const;
  bool active_is_following() const;
  void active_follow_or_lock(bool follow);
  void active_clear_selection();

  const channel_window_model &model() const { return model_; }
  brel_channel_button *tab(const std::string &name) const;
  brel_channel_display *display(const std::string &name) const;
  brel_channel_button *placeholder_tab() const { return no_channel_button_; }
  brel_ansi_display *blank_display() const { return blank_display_; }
  brel_channel_paging_button *page_button() const { return page_button_; }

  void set_visible(bool shown) override;
  void relayout() override;
  void theme_changed() override;

 private:
  class view;
  std::unique_ptr<channel_view> create_channel_view(const std::string &name, bool all) override;
  view *view_of(const channel_entry *channel) const;

  brel_button_host &host_;
  brel_text_host *text_host_;
  const brel_font *font_ = nullptr;
  channel_window_model model_;
  brel_channel_button *no_channel_button_;
  brel_ansi_display *blank_display_;
  brel_channel_paging_button *page_button_;
};
