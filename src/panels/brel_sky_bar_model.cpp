/*
 * Places and colours the stars once, at construction, and afterwards changes just the flags, the
 * terrain and the minute. The same stars therefore stay in place between updates. The tooltip is
 * picked from the stored flags on request.
 */
#include "panels/brel_sky_bar_model.h"

#include <cmath>

#include "support/brel_random.h"

namespace {

// n * (16 random bits) / 65536.
int rand_below(brel_random &random, int n) { return (int)((int64_t)n * (random.next() & 0xFFFF) / 65536); }

float unit_fraction(brel_random &random) {
  float f = (float)random.next_fraction();
  // A double just below 1 can round up to 1 as a float.
  return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

}  // namespace

sky_bar_model::sky_bar_model(brel_random &random) {
  for (sky_star &star : stars) {
    star.x = unit_fraction(random);
    star.y = unit_fraction(random);
    const int v = 192 + rand_below(random, 64);
    // Three stars in four are bluish white, the rest reddish.
    if (random.next() & 3) {
      star.color.blue = v;
      // Green lands in the top quarter below v, and red likewise below green: v = 200 gives green
      // 150 to 199.
      star.color.green = (3 * v + rand_below(random, v)) / 4;
      star.color.red = (3 * star.color.green + rand_below(random, star.color.green)) / 4;
    } else {
      star.color.red = v;
      // Here the random part weighs three quarters, so the spread is wider: v = 200 gives green 50
      // to 199.
      star.color.green = (3 * rand_below(random, v) + v) / 4;
      star.color.blue = (3 * rand_below(random, star.color.green) + star.color.green) / 4;
    }
  }
}

void sky_bar_model::update(bool a, bool b, bool c, int new_terrain, int new_minute) {
  outdoors = a;
  sky_visible = b;
  overcast = c;
  terrain = new_terrain;
  minute = new_minute % minutes_per_day;
  // The remainder keeps the sign of the minute: -1 stays -1 and becomes 1439 here.
  if (minute < 0) minute += minutes_per_day;
}

const char *sky_bar_model::tooltip() const {
  if (!sky_visible) return "You can't see the sky from here.";
  if (outdoors) return overcast ? "It is cloudy and overcast." : "The sky is clear.";
  return overcast ? "You can see the overcast sky from here." : "You can see the clear sky from here.";
}
