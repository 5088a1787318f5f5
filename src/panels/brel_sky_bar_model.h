// The sky bar's state: the sky flags and the minute of the game day from the
// skystate record, and 200 stars placed once.
#pragma once

#include "draw/rgb_color.h"

class brel_random;

struct sky_star {
  float x = 0;  // 0 <= x < 1
  float y = 0;  // 0 <= y < 1
  rgb_color color;
};

constexpr int minutes_per_day = 1440;

class sky_bar_model {
 public:
  static constexpr int star_count = 200;

  // Places the stars with random.
  explicit sky_bar_model(brel_random &random);

  // A minute outside the day is taken modulo the day.
  void update(bool outdoors, bool sky_visible, bool overcast, int terrain, int minute);
  // The sky bar's tooltip for the current flags.
  const char *tooltip() const;

  bool outdoors = false;     // A
  bool sky_visible = false;  // B
  bool overcast = false;     // C
  int terrain = 0;           // kept, not drawn
  int minute = 0;            // 0..1439
  sky_star stars[star_count];
};

inline constexpr const char *sky_bar_initial_tooltip = "The current view of the sky is displayed here.";
