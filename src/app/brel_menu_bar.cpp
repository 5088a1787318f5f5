/*
 * Builds nested menus from a flat table, where menu and submenu entries open a level and an end
 * entry closes the innermost one. The constructor stores the toolkit item of a table entry under
 * that entry's index, and the marking and enabling methods later walk the table by the same index.
 * The table must therefore keep its order and size while the menu bar exists.
 */
#include "app/brel_menu_bar.h"

#include "app/menu_table.h"

namespace {

wxItemKind item_kind(menu_kind kind) {
  switch (kind) {
    case menu_kind::check: return wxITEM_CHECK;
    case menu_kind::radio: return wxITEM_RADIO;
    default: return wxITEM_NORMAL;
  }
}

}  // namespace

brel_menu_bar::brel_menu_bar() : items_(menu_table_size(), nullptr) {
  // Open menus: the top-level menu at the bottom, submenus above it.
  std::vector<wxMenu *> open;
  // Runs parallel to open: a menu's title is needed only when its end entry attaches it, so it
  // waits here.
  std::vector<const char *> labels;
  for (int i = 0; i < menu_table_size(); i++) {
    const menu_entry &entry = menu_table_entry(i);
    switch (entry.kind) {
      case menu_kind::menu:
      case menu_kind::submenu:
        open.push_back(new wxMenu());
        labels.push_back(entry.label);
        break;
      case menu_kind::end: {
        wxMenu *done = open.back();
        const char *label = labels.back();
        open.pop_back();
        labels.pop_back();
        // The finished menu is already popped, so an empty stack means it was a top-level menu;
        // otherwise the new top is its parent.
        if (open.empty())
          Append(done, wxString::FromUTF8(label));
        else
          open.back()->AppendSubMenu(done, wxString::FromUTF8(label));
        break;
      }
      case menu_kind::separator:
        items_[i] = open.back()->AppendSeparator();
        break;
      case menu_kind::normal:
      case menu_kind::check:
      case menu_kind::radio:
        items_[i] = open.back()->Append(entry.command, wxString::FromUTF8(entry.label), wxEmptyString,
                                        item_kind(entry.kind));
        break;
    }
  }
}

void brel_menu_bar::apply_marks(const mw_settings &settings) {
  for (int i = 0; i < menu_table_size(); i++) {
    const menu_kind kind = menu_table_entry(i).kind;
    const bool marked = menu_entry_marked(i, settings);
    // A radio item cannot be unmarked directly; marking another one does it.
    if (kind == menu_kind::check || (kind == menu_kind::radio && marked)) items_[i]->Check(marked);
  }
}

void brel_menu_bar::enable_map_size_items(bool automap_shown) {
  mw_settings settings;
  // Only the automap flag is set from the argument; the other settings keep their defaults while
  // the entries in the range are judged.
  settings.automap_display = automap_shown;
  for (int i = 0; i < menu_table_size(); i++) {
    const int command = menu_table_entry(i).command;
    if (command >= menu_command_big_map && command <= menu_command_decrease_map_size)
      items_[i]->Enable(menu_entry_enabled(i, settings));
  }
}

void brel_menu_bar::apply_enabled(const mw_settings &settings) {
  for (int i = 0; i < menu_table_size(); i++) {
    const menu_entry &entry = menu_table_entry(i);
    // Menu, submenu and end entries have a null item, so they must carry command 0 to be passed
    // over here.
    if (entry.command != 0) items_[i]->Enable(menu_entry_enabled(i, settings));
  }
}
