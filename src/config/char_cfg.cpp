/*
 * Keeps one character's settings within bounds: option defaults and ranges come from the option
 * table, and popup records are limited in name length, saved size and number.
 */
#include "config/char_cfg.h"

#include <cstring>

void popup_window_geometry::set_name(const char *text) {
  size_t length = text ? strnlen(text, name_capacity - 1) : 0;
  if (length) memcpy(name, text, length);
  name[length] = 0;
}

char_cfg::char_cfg() { reset_options(); }

void char_cfg::reset_options() {
  for (int i = 0; i < OPTION_COUNT; i++) options[i] = option_table_entry((char_option)i).default_value;
}

void char_cfg::validate() {
  // The initial size 0 also falls outside this range and becomes 10.
  if (font_size < 2 || font_size > 150) font_size = 10;
  for (int i = 0; i < OPTION_COUNT; i++) options[i] = validate_option((char_option)i, options[i]);
}

const popup_window_geometry *char_cfg::find_popup(const char *popup_name) const {
  for (const popup_window_geometry &popup : popup_windows)
    if (strcmp(popup.name, popup_name) == 0) return &popup;
  return nullptr;
}

popup_window_geometry *char_cfg::find_popup(const char *popup_name) {
  return const_cast<popup_window_geometry *>(static_cast<const char_cfg *>(this)->find_popup(popup_name));
}

void popup_window_geometry::drop_impossible_size() {
  // One bad side clears both, so a width of 800 with a height of -1 ends as no saved size.
  if (width < 0 || width > max_saved_size || height < 0 || height > max_saved_size) width = height = 0;
}

void add_popup_record(std::deque<popup_window_geometry> &list, const popup_window_geometry &record) {
  list.push_front(record);
  // The check runs on the list's own copy; record stays unchanged.
  list.front().drop_impossible_size();
  while (list.size() > popup_window_geometry::max_records) list.pop_back();
}
