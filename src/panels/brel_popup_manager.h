// The server's popup windows: defined by window_create records, each with a
// toggle button in the popup panel (unless menu-only) and a Popups menu item,
// filled by divert/append, opened and closed with the server told, and
// destroyed with the connection.
#pragma once

#include <string>
#include <vector>

#include "panels/brel_button_host.h"
#include "panels/brel_popup_window.h"
#include "text/brel_transparent_window.h"

inline constexpr int max_popup_menu_items = 16;

class brel_popup_manager : public brel_transparent_window {
 public:
  brel_popup_manager(wxWindow *parent, brel_button_host &host);
  ~brel_popup_manager() override;

  // The window_create record.
  void create_window(const char *payload);
  brel_popup_window *find_window(const char *name) const;
  brel_ansi_display *find_display(const char *name) const;
  int popup_count() const { return (int)(panel_.size() + menu_only_.size()); }

  // Opens a closed popup (telling the server and sending its command) or closes an open one.
  void toggle_state(brel_popup_button *button);
  // Counting from 1 over the panel buttons (newest first), then the menu-only ones.
  void toggle_nth(int n);
  // The Popups menu item with this index was chosen.
  void toggle_menu_item(int index);
  void close_popup(brel_popup_button *button);

  void reset_positions();
  void save_positions();
  // Saves the positions, then removes every popup; game text goes back to the main scrollback.
  void destroy_all();

  void set_font();
  void flash_buttons();
  void set_visible(bool shown) override;
  void relayout() override;
  void theme_changed() override;

  // Game text into a popup: divert replaces its contents, append adds to them.
  // False when no popup has the name (the caller tells the player).
  bool divert_popup(const char *name);
  void undivert_popup();
  bool append_popup(const char *name);
  void unappend_popup();
  // The popup display receiving game text, or null.
  brel_ansi_display *diverted_display() const { return diverted_; }

 private:
  // Both lists, panel buttons first.
  std::vector<brel_popup_button *> all_buttons() const;
  brel_popup_button *find_button(const char *name) const;
  void size_from_characters(brel_popup_window *frame, int width_chars, int height_chars);
  void store_geometry(brel_popup_button *button);

  brel_button_host &host_;
  std::vector<brel_popup_button *> panel_;      // newest first
  std::vector<brel_popup_button *> menu_only_;  // newest first
  int menu_count_ = 0;
  brel_ansi_display *diverted_ = nullptr;
};
