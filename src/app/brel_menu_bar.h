// The main window's menu bar, built from the menu table.
#pragma once

#include <vector>
#include <wx/menu.h>

#include "app/mw_settings.h"

class brel_menu_bar : public wxMenuBar {
 public:
  brel_menu_bar();

  // Sets every check and radio mark from the settings; call after attaching.
  void apply_marks(const mw_settings &settings);
  // The map-size items can be chosen only while the automap is shown.
  void enable_map_size_items(bool automap_shown);
  // Enables every item as the settings say (the Popups placeholder stays off).
  void apply_enabled(const mw_settings &settings);
  // The toolkit item built for a table entry (null for menus and ends).
  wxMenuItem *item_for_entry(int index) const { return items_[index]; }

 private:
  std::vector<wxMenuItem *> items_;
};
