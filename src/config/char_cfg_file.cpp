/*
 * Converts a char_cfg to and from nested XML elements. Writing follows a fixed order; reading
 * takes the children in whatever order they come and picks a reader by tag name. The reading loops
 * end when read_tag() returns 0, normally at the parent's closing tag, so a branch has to consume
 * its whole element, or the content would be taken for siblings.
 */
#include "config/char_cfg_file.h"

#include <cstring>
#include <memory>

#include "config/brel_xml_reader.h"
#include "config/brel_xml_writer.h"
#include "config/char_cfg.h"
#include "support/string_helpers.h"

namespace {

constexpr int tag_capacity = 1000;
constexpr int string_capacity = 10000;  // at most 9999 characters of a string value

// Reads a string element into target; target is left alone when the value is unreadable.
void read_string(brel_xml_reader &reader, std::string &target) {
  std::unique_ptr<char[]> buffer(new char[string_capacity]);
  if (reader.read_data(buffer.get(), string_capacity)) target = buffer.get();
}

void read_popup(brel_xml_reader &reader, char_cfg &cfg) {
  // Elements missing from the record leave the defaults in place: 48 for x and y, and 0 for no
  // saved size.
  popup_window_geometry popup;
  char tag[tag_capacity];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "name")) {
      std::string name;
      read_string(reader, name);
      popup.set_name(name.c_str());
    } else if (word_equal(tag, "x")) {
      reader.read_data(&popup.x);
    } else if (word_equal(tag, "y")) {
      reader.read_data(&popup.y);
    } else if (word_equal(tag, "width")) {
      reader.read_data(&popup.width);
    } else if (word_equal(tag, "height")) {
      reader.read_data(&popup.height);
    } else {
      reader.skip_data();
    }
  }
  // Each record read goes to the front: the list ends up in reverse file order.
  add_popup_record(cfg.popup_windows, popup);
}

void read_popup_list(brel_xml_reader &reader, char_cfg &cfg) {
  char tag[tag_capacity];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "single_popup_window"))
      read_popup(reader, cfg);
    else
      reader.skip_data();
  }
}

// Element names of older versions. Returns 0 when tag is none of them.
int read_legacy_element(brel_xml_reader &reader, const char *tag, char_cfg &cfg) {
  static const char *const color_names[3] = {"bright_color_display", "zmud_color_display", "gmud_color_display"};
  int value = 0;
  if (word_equal(tag, "use_new_layout")) {
    if (reader.read_data(&value)) cfg.options[OPT_CURRENT_LAYOUT] = value ? 1 : 0;
    // After a non-number the element is already consumed, so 1 is returned here too; with 0 the
    // caller's skip_data() would run on to the end of the parent.
    return 1;
  }
  for (int i = 0; i < 3; i++) {
    if (!word_equal(tag, color_names[i])) continue;
    // The position in color_names gives the stored value: a non-zero zmud_color_display has index
    // 1 and stores 2. Zero changes nothing, so it cannot undo a color set by another of these
    // elements.
    if (reader.read_data(&value) && value) cfg.options[OPT_FONT_COLORS_SETTING] = i + 1;
    return 1;
  }
  return 0;
}

}  // namespace

// Rejects an empty name, the two directory names and names with a slash, backslash or colon, so
// that an accepted name stays a single path component.
int is_usable_char_config_name(const char *name) {
  if (!name || !*name) return 0;
  if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 0;
  return strpbrk(name, "/\\:") == nullptr;
}

void write_char_cfg(brel_xml_writer &writer, const char_cfg &cfg) {
  writer.write_tag("single_config", 1);
  writer.write_data("name", cfg.name.c_str());
  writer.write_data("font", cfg.font.c_str());
  writer.write_data("font_size", cfg.font_size);
  writer.write_data("button_font", cfg.button_font.c_str());
  writer.write_data("button_font_size", cfg.button_font_size);
  for (char_option option : char_file_option_order)
    writer.write_data(option_table_entry(option).key, cfg.options[option]);
  writer.write_tag("popup_window_list", 1);
  for (const popup_window_geometry &popup : cfg.popup_windows) {
    writer.write_tag("single_popup_window", 1);
    writer.write_data("name", popup.name);
    writer.write_data("x", popup.x);
    writer.write_data("y", popup.y);
    writer.write_data("width", popup.width);
    writer.write_data("height", popup.height);
    writer.end_tag();
  }
  // The first call closes popup_window_list and the second single_config; an empty list still gets
  // its pair of tags.
  writer.end_tag();
  writer.end_tag();
}

// The opening tag of the enclosing element must already have been read, since its closing tag is
// what ends the loop. Popup records are added to those cfg already holds.
void read_char_cfg_children(brel_xml_reader &reader, char_cfg &cfg) {
  char tag[tag_capacity];
  while (reader.read_tag(tag, sizeof tag)) {
    int option = find_option_by_key(tag);
    if (option >= 0)
      reader.read_data(&cfg.options[option]);
    else if (word_equal(tag, "name"))
      read_string(reader, cfg.name);
    else if (word_equal(tag, "font"))
      read_string(reader, cfg.font);
    else if (word_equal(tag, "font_size"))
      reader.read_data(&cfg.font_size);
    else if (word_equal(tag, "button_font"))
      read_string(reader, cfg.button_font);
    else if (word_equal(tag, "button_font_size"))
      reader.read_data(&cfg.button_font_size);
    else if (word_equal(tag, "popup_window_list"))
      read_popup_list(reader, cfg);
    else if (!read_legacy_element(reader, tag, cfg))
      reader.skip_data();
  }
}
