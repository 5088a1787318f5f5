// What the status bar shows: the averaged ping, the game time text, the five
// status icon flags, and the parsing of the skystate record that also feeds the
// sky bar. Display-free.
#pragma once

#include <string>

#include "draw/rgb_color.h"

inline constexpr rgb_color time_color_after_reset{191, 191, 191};
inline constexpr rgb_color time_color_from_server{192, 192, 192};

// One skystate record: three flag characters, terrain, minute of the day and
// the time text.
struct skystate_record {
  bool outdoors = false;     // A
  bool sky_visible = false;  // B
  bool overcast = false;     // C
  int terrain = 0;
  int minute = 0;
  std::string time_text;
};

// 1 and the record, or 0 (and a debug log line) when the terrain or the minute
// is not a number.
int parse_skystate(const char *payload, skystate_record &record);

class status_bar_model {
 public:
  static constexpr int ping_ring_size = 4;
  static constexpr int icon_count = 5;
  static constexpr int max_time_text = 5999;

  status_bar_model() { reset(); }
  void reset();

  // A round trip in milliseconds; the average covers the last four.
  void add_ping_sample(int milliseconds);
  // icons record: icon i is on when character i of the payload is '1'.
  void set_icons(const char *payload);
  // The status bar's share of a skystate record.
  void apply_skystate(const skystate_record &record);

  int ping_average = 0;
  int ping_samples = 0;
  int ping_ring_index = 0;
  int ping_ring[ping_ring_size] = {};
  std::string time_text;
  rgb_color time_color = time_color_after_reset;
  bool icons[icon_count] = {};
};
