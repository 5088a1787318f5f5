// The colour flash of a text control: the server fades the background through
// a sequence of colours, several flashes at once showing the brightest channel
// of each. Display-free: the control sets its background to what step returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "draw/rgb_color.h"

// The first six characters of s as RRGGBB; black (and a log line) when s is
// shorter or holds a character that is not a hexadecimal digit.
rgb_color GetColorFromHexString(const char *s);

class brel_color_flash {
 public:
  struct segment {
    rgb_color to;
    int duration = 0;  // ticks; 0 or less shows the end colour at once
    int elapsed = 0;
  };
  struct flash {
    rgb_color from;
    std::vector<segment> segments;
    size_t current = 0;  // first segment not yet finished
    bool finished() const { return current >= segments.size(); }
  };

  // Parses "RRGGBB RRGGBB duration [RRGGBB duration]..." and starts a flash at
  // the head of the list. Returns the ticks the new flash needs (at least 1),
  // or 0 when the payload has no valid first duration and nothing started.
  int parse(const char *payload);
  // One tick: every flash advances one step; flashes finished by an earlier
  // step are dropped. The brightest channels of the flashes still running, or
  // base when none is.
  rgb_color step(rgb_color base);

  bool empty() const { return flashes_.empty(); }
  size_t size() const { return flashes_.size(); }

 private:
  std::list<flash> flashes_;  // newest first
};
