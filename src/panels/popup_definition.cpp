/*
 * Parses a popup definition from text and does the size and position arithmetic for its frame.
 * read_popup_definition takes four lines in order, each moving the read pointer past its line
 * feed, and treats all the text after them as flags. Sizes in characters become pixels in
 * popup_client_size, which ends in clamp_popup_size, so both ways of sizing keep the same bounds.
 */
#include "panels/popup_definition.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "panels/button_records.h"
#include "support/string_helpers.h"

namespace {

constexpr size_t name_limit = 99;
constexpr size_t title_limit = 5999;

// The line starting at text up to its line feed, and the text after that line feed;
// false when there is no line feed.
bool take_line(const char *&text, std::string &line) {
  const char *end = strchr(text, '\n');
  // On failure neither text nor line is touched.
  if (!end) return false;
  line.assign(text, (size_t)(end - text));
  text = end + 1;
  return true;
}

int leading_int(const char *text) {
  if (!text) return 0;
  // Text without a number gives 0 and strtol saturates on overflow, so after the clamp the cast to
  // int cannot lose anything.
  long value = strtol(text, nullptr, 10);
  return (int)std::clamp<long>(value, -1000000, 1000000);
}

}  // namespace

const char *read_popup_definition(const char *payload, popup_definition &out) {
  out = popup_definition{};
  if (!payload) payload = "";
  const char *p = payload;
  std::string size, flags;
  if (!take_line(p, out.name)) return "Error in brel_popup_manager::create_window(), no name.\n";
  if (!take_line(p, out.title)) return "Error in brel_popup_manager::create_window(), no title.\n";
  if (!take_line(p, size)) return "Error in brel_popup_manager::create_window(), no size.\n";
  if (!take_line(p, out.command)) return "Error in brel_popup_manager::create_window(), no command.\n";
  // The flags need no line feed of their own and may be empty.
  flags = p;
  if (out.name.size() > name_limit) out.name.resize(name_limit);
  if (out.title.size() > title_limit) out.title.resize(title_limit);
  out.command = button_text(out.command.c_str());
  out.width_chars = leading_int(size.c_str());
  out.height_chars = leading_int(next_arg(size.c_str()));
  for (const char *word = flags.c_str(); word && *word; word = next_arg(word)) {
    while (is_blank(*word)) word++;
    if (!*word) break;
    if (word_equal(word, "noscroll")) out.no_scroll = true;
    if (word_equal(word, "nowrap")) out.no_wrap = true;
    if (word_equal(word, "menuonly")) out.menu_only = true;
  }
  return nullptr;
}

void clamp_popup_size(int screen_width, int screen_height, int &width, int &height) {
  // The upper bound is raised to at least 1 because std::clamp requires it not to be below the
  // lower one.
  width = std::clamp(width, 1, std::max(screen_width, 1));
  height = std::clamp(height, 1, std::max(screen_height, 1));
}

void popup_client_size(int width_chars, int height_chars, int char_width, int line_height, int screen_width,
                       int screen_height, int &width, int &height) {
  // Multiplied in 64 bits: both factors come from outside.
  const long long w = (long long)std::max(width_chars, 1) * std::max(char_width, 0);
  // Half a line is added to the height: 10 lines of 16 pixels give 168.
  const long long h = (long long)std::max(height_chars, 1) * std::max(line_height, 0) + std::max(line_height, 0) / 2;
  // Limited to the screen before narrowing to int; the clamp below then raises a zero to 1.
  width = (int)std::min<long long>(w, std::max(screen_width, 1));
  height = (int)std::min<long long>(h, std::max(screen_height, 1));
  clamp_popup_size(screen_width, screen_height, width, height);
}

popup_position check_popup_position(int x, int y, int w, int screen_width, int screen_height) {
  popup_position out{x, y, false, false};
  // Keeps the frame's middle on the screen: with w = 400 and a screen 1000 wide, x may run from
  // -199 to 799.
  if (x < 1 - w / 2 || x >= screen_width - w / 2) {
    out.x = popup_default_position;
    out.x_reset = true;
  }
  if (y < 0 || y >= screen_height - 20) {
    out.y = popup_default_position;
    out.y_reset = true;
  }
  return out;
}
