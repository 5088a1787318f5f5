// Terrain colours of the map picture and the texture generator that speckles
// rooms and wiggles paths the same way every time they are drawn.
#pragma once

#include <cstdint>

#include "draw/rgb_color.h"

struct automap_terrain_colors {
  rgb_color base;
  rgb_color dark;
  rgb_color light;
};

// Colours of a terrain index 0..34; any other index takes the default (index 0's base).
automap_terrain_colors automap_terrain(int32_t terrain);

// A linear congruential generator: the same seed draws the same speckles.
class automap_texture_random {
 public:
  void seed(uint32_t state) { state_ = state; }
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return (int)((state_ >> 16) & 32767);
  }

 private:
  uint32_t state_ = 0;
};
