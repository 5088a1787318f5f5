// A server's popup window definition (the window_create record) read into its
// parts, and the arithmetic that keeps popup frames on the screen.
#pragma once

#include <string>

// Popups one connection may define; the records beyond are refused.
inline constexpr int max_popup_windows = 64;
inline constexpr int popup_default_position = 48;

struct popup_definition {
  std::string name;   // at most 99 characters
  std::string title;  // at most 5999 characters
  int width_chars = 0;
  int height_chars = 0;
  std::string command;  // at most 400 characters
  bool no_scroll = false;
  bool no_wrap = false;
  bool menu_only = false;
};

// Five lines: name, title, size ("W H"), command, flags. Returns null and fills
// out, or the message to log when a line break is missing.
const char *read_popup_definition(const char *payload, popup_definition &out);

// The frame's client size for a size in characters, no larger than the screen
// (a server's size must not make an arbitrarily large window and back buffer).
void popup_client_size(int width_chars, int height_chars, int char_width, int line_height, int screen_width,
                       int screen_height, int &width, int &height);
// A stored pixel size, kept inside the screen; at least 1 x 1.
void clamp_popup_size(int screen_width, int screen_height, int &width, int &height);

// A position too near the screen's edge for a frame of width w goes back to 48;
// the flags tell which coordinate was moved.
struct popup_position {
  int x;
  int y;
  bool x_reset;
  bool y_reset;
};
popup_position check_popup_position(int x, int y, int frame_width, int screen_width, int screen_height);
