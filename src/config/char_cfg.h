// One character's settings: the fonts, the 35 integer options and the saved
// positions of the server's popup windows.
#pragma once

#include <string>
#include <deque>

#include "config/option_table.h"

// Where a server-defined popup window was last seen.
struct popup_window_geometry {
  static constexpr int name_capacity = 100;  // 99 characters and the terminator
  // Records kept per character: the server names popups, so their number is its choice.
  static constexpr size_t max_records = 64;
  // A saved size beyond this is no size a screen shows.
  static constexpr int max_saved_size = 16384;

  char name[name_capacity] = {0};
  int x = 48;
  int y = 48;
  // The size the server asked for; copied with the record, never saved.
  int requested_width = 0;
  int requested_height = 0;
  // 0 means no size has been saved.
  int width = 0;
  int height = 0;

  // Takes at most 99 characters of name.
  void set_name(const char *text);
  // Saved sizes outside 0..max_saved_size become 0 (none).
  void drop_impossible_size();
};

// Puts record at the front of list; the oldest record goes once there are more than max_records.
void add_popup_record(std::deque<popup_window_geometry> &list, const popup_window_geometry &record);

class char_cfg {
 public:
  // Every option at its default; no name, empty fonts of size 0, no popups.
  char_cfg();

  std::string name;  // empty for the unnamed default config
  std::string font;  // the main font's native description
  int font_size = 0;
  std::string button_font;
  int button_font_size = 0;
  int options[OPTION_COUNT];
  std::deque<popup_window_geometry> popup_windows;  // newest first

  int get(char_option option) const { return options[option]; }
  void reset_options();
  // Brings values read from a file into their accepted ranges.
  void validate();
  // The first popup record with exactly this name, or null.
  popup_window_geometry *find_popup(const char *popup_name);
  const popup_window_geometry *find_popup(const char *popup_name) const;
};
