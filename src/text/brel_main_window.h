// The main scrollback: an ANSI display that also docks the automap and the
// group panel in its top right corner.
#pragma once

#include <functional>

#include "text/brel_ansi_display.h"

class brel_main_window : public brel_ansi_display {
 public:
  brel_main_window(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size);

  // The docked automap panel; size_setting is the automap size option.
  void set_automap_panel(brel_embedded_window *panel) { automap_panel_ = panel; }
  // The group panel, with how many members it shows and the height it wants
  // for a width.
  void set_group_panel(brel_embedded_window *panel, std::function<int()> member_count,
                       std::function<int(int)> wanted_height);
  brel_embedded_window *automap_panel() const { return automap_panel_; }
  brel_embedded_window *group_panel() const { return group_panel_; }

  void layout_changed(bool back_buffer_recreated) override;

 private:
  void place_docked_panels();

  brel_embedded_window *automap_panel_ = nullptr;
  brel_embedded_window *group_panel_ = nullptr;
  std::function<int()> group_member_count_;
  std::function<int(int)> group_wanted_height_;
};
