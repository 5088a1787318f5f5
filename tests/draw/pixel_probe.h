// Helpers for pixel tests: pictures as text and the set of pixels a drawing
// operation changed.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "draw/brel_bitmap.h"

namespace pixel_probe {

using pixel_set = std::set<std::pair<int, int>>;

// One character per pixel, rows ended by '\n': '.' for background, the given
// letters for the given colours, '?' for anything else.
inline std::string picture(const brel_bitmap &bitmap, rgb_color background,
                           std::initializer_list<std::pair<rgb_color, char>> legend) {
  std::string out;
  for (int y = 0; y < bitmap.height(); y++) {
    for (int x = 0; x < bitmap.width(); x++) {
      rgb_color c = bitmap.GetPixel(x, y);
      char ch = c == background ? '.' : '?';
      for (const auto &[color, letter] : legend)
        if (c == color) ch = letter;
      out += ch;
    }
    out += '\n';
  }
  return out;
}

// Pixels that no longer have the background colour.
inline pixel_set changed(const brel_bitmap &bitmap, rgb_color background) {
  pixel_set out;
  for (int y = 0; y < bitmap.height(); y++)
    for (int x = 0; x < bitmap.width(); x++)
      if (!(bitmap.GetPixel(x, y) == background)) out.insert({x, y});
  return out;
}

// Every pixel of the rectangle (inclusive) that lies inside the bitmap.
inline pixel_set rectangle(const brel_bitmap &bitmap, int x1, int y1, int x2, int y2) {
  pixel_set out;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++)
      if (x >= 0 && y >= 0 && x < bitmap.width() && y < bitmap.height()) out.insert({x, y});
  return out;
}

}  // namespace pixel_probe

inline std::ostream &operator<<(std::ostream &os, const rgb_color &c) {
  return os << "(" << c.red << "," << c.green << "," << c.blue << ")";
}
