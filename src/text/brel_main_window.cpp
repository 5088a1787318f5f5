/*
 * Places the automap and the group panel in the top right corner of the text area, the group panel
 * below a visible automap. Placement runs on every layout change, because options, login state and
 * member count are read afresh each time. Panels with another parent are not moved, shown or
 * hidden.
 */
#include "text/brel_main_window.h"

#include <algorithm>

#include "text/brel_text_host.h"
#include "config/sconfig.h"

brel_main_window::brel_main_window(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size)
    : brel_ansi_display(parent, id, position, size, "main window") {}

// The callbacks are kept and called on later layouts, so whatever they capture must live as long.
// Without member_count the group counts as empty and stays hidden.
void brel_main_window::set_group_panel(brel_embedded_window *panel, std::function<int()> member_count,
                                       std::function<int(int)> wanted_height) {
  group_panel_ = panel;
  group_member_count_ = std::move(member_count);
  group_wanted_height_ = std::move(wanted_height);
}

void brel_main_window::layout_changed(bool back_buffer_recreated) {
  const bool option = SConfig::instance().get_mw_scrollbar_enable() != 0;
  // The base layout is skipped when neither the scrollbar option nor the buffer changed; the
  // panels are still placed.
  if (scrollbar_shown_ != option || back_buffer_recreated) {
    scrollbar_shown_ = option;
    brel_ansi_display::layout_changed(back_buffer_recreated);
  }
  place_docked_panels();
}

void brel_main_window::place_docked_panels() {
  const wxSize text_size = text_->GetSize();
  int margin = 10;
  int panel_width = text_size.GetWidth() / 5;
  int automap_height = 0;
  if (automap_panel_) {
    margin = 2 * SConfig::instance().get_automap_size();
    const wxSize size = automap_panel_->GetSize();
    panel_width = size.GetWidth();
    automap_height = size.GetHeight();
  }
  // With text 1000 wide, an automap of 300 x 250 and size option 5, margin is 10 and x is 690; the
  // group panel then starts at y = 10 + 250 + 10 = 270.
  const int x = text_size.GetWidth() - panel_width - margin;
  int y = margin;
  if (automap_panel_ && automap_panel_->GetParent() == text_) {
    automap_panel_->set_geometry(x, y, std::max(panel_width, 1), std::max(automap_height, 1));
    const bool logged_in = text_host() && text_host()->is_logged_in();
    const bool shown = logged_in && SConfig::instance().get_automap_display() != 0;
    automap_panel_->Show(shown);
    if (shown) y += automap_height + 10;
  }
  if (group_panel_ && group_panel_->GetParent() == text_) {
    const int members = group_member_count_ ? group_member_count_() : 0;
    if (SConfig::instance().get_group_status_display() == 0 || members == 0) {
      group_panel_->Hide();
    } else {
      const int height = group_wanted_height_ ? group_wanted_height_(panel_width) : 1;
      group_panel_->set_geometry(x, y, std::max(panel_width, 1), std::max(height, 1));
      group_panel_->Show();
    }
  }
}
