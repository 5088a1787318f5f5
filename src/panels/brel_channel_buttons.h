// The channel window's buttons: a tab (selected, unread or neither) with a
// small page button of its own, and the page button that switches the
// window between its two pages. Their clicks go to the channel window.
#pragma once

#include <string>

#include "panels/brel_button.h"

class brel_channel_window;

class brel_channel_paging_button : public brel_button {
 public:
  // channel empty: the window's own page button.
  brel_channel_paging_button(wxWindow *parent, brel_button_host &host, brel_channel_window &window,
                             const std::string &channel);
  void build_images() override;

 private:
  void on_mouse(wxMouseEvent &event);

  brel_channel_window &window_;
  std::string channel_;
};

class brel_channel_button : public brel_button {
 public:
  // channel empty: the "(no channel)" placeholder, labelled so.
  brel_channel_button(wxWindow *parent, brel_button_host &host, brel_channel_window &window,
                      const std::string &channel);

  // Image state from the two marks: 0 selected, 1 unread, 2 neither.
  void set_marks(bool selected, bool unread);
  brel_channel_paging_button *page_button() const { return page_button_; }
  void build_images() override;
  void layout_changed(bool back_buffer_recreated) override;

 private:
  void on_mouse(wxMouseEvent &event);

  brel_channel_window &window_;
  std::string channel_;
  brel_channel_paging_button *page_button_;
};
