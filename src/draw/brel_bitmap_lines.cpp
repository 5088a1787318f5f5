// Lines. Both kinds step one pixel along the major axis and use an integer
// error term for the minor axis. Steps that fall outside the bitmap are not
// walked one by one: the error term after k steps has a closed form, so the
// walk starts at the first visible step and stops after the last one. The
// pixels are the same as a full walk would set.
#include <algorithm>
#include <cstdlib>

#include "draw/brel_bitmap.h"

namespace {

using wide = __int128;

int64_t floor_div(wide a, int64_t b) {
  wide q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) q -= 1;
  return (int64_t)q;
}

// Range of step indices k in [0, steps] for which start + dir * k lies in [0, limit).
bool visible_steps(int64_t start, int dir, int64_t steps, int64_t limit, int64_t &first, int64_t &last) {
  if (dir > 0) {
    first = std::max<int64_t>(0, -start);
    last = std::min<int64_t>(steps, limit - 1 - start);
  } else {
    first = std::max<int64_t>(0, start - (limit - 1));
    last = std::min<int64_t>(steps, start);
  }
  return first <= last;
}

}  // namespace

void brel_bitmap::DrawLine(int x1, int y1, int x2, int y2, rgb_color color) {
  draw_line_wide(x1, y1, x2, y2, color);
}

void brel_bitmap::draw_line_wide(int64_t x1, int64_t y1, int64_t x2, int64_t y2, rgb_color color) {
  int64_t dx = std::llabs(x1 - x2), dy = std::llabs(y1 - y2);
  if (dx == 0 && dy == 0) {
    put(x1, y1, color.red, color.green, color.blue);
    return;
  }
  if (!has_pixels()) return;
  // Bresenham along the longer axis, end points ordered so that it ascends.
  bool x_major = dx > dy;
  if (x_major ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
  int64_t major_start = x_major ? x1 : y1, minor_pos = x_major ? y1 : x1;
  int minor_step = (x_major ? y1 > y2 : x1 > x2) ? -1 : 1;
  int64_t major_limit = x_major ? width_ : height_, minor_limit = x_major ? height_ : width_;

  int64_t first, last;
  if (!visible_steps(major_start, 1, major, major_limit, first, last)) return;
  // After k steps the error is e0 - k * minor + m * major, kept in [0, major).
  int64_t e0 = major / 2;
  wide t = (wide)first * minor - e0;
  int64_t m = t <= 0 ? 0 : (int64_t)((t + major - 1) / major);
  int64_t e = (int64_t)((wide)e0 - (wide)first * minor + (wide)m * major);
  minor_pos += minor_step * m;
  for (int64_t k = first; k <= last; k++) {
    if (minor_step > 0 ? minor_pos >= minor_limit : minor_pos < 0) return;
    int64_t p = major_start + k;
    if (x_major)
      put(p, minor_pos, color.red, color.green, color.blue);
    else
      put(minor_pos, p, color.red, color.green, color.blue);
    e -= minor;
    if (e < 0) {
      e += major;
      minor_pos += minor_step;
    }
  }
}

void brel_bitmap::DrawGradientLine(int x1, int y1, int x2, int y2, rgb_color color1, rgb_color color2) {
  if (!has_pixels()) return;
  int64_t dx = std::llabs((int64_t)x2 - x1), dy = std::llabs((int64_t)y2 - y1);
  bool x_major = dx > dy;
  int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
  int64_t major_start = x_major ? x1 : y1, minor_pos = x_major ? y1 : x1;
  int major_dir = (x_major ? x1 <= x2 : y1 <= y2) ? 1 : -1;
  int minor_step = (x_major ? y1 < y2 : x1 < x2) ? 1 : -1;
  int64_t major_limit = x_major ? width_ : height_, minor_limit = x_major ? height_ : width_;

  // Colours in 8.8 fixed point; the last pixel is one step short of color2.
  int64_t step_r = ((int64_t)color2.red * 256 - (int64_t)color1.red * 256) / (major + 1);
  int64_t step_g = ((int64_t)color2.green * 256 - (int64_t)color1.green * 256) / (major + 1);
  int64_t step_b = ((int64_t)color2.blue * 256 - (int64_t)color1.blue * 256) / (major + 1);

  int64_t first, last;
  if (!visible_steps(major_start, major_dir, major, major_limit, first, last)) return;
  // The error starts at -(major / 2) and the minor axis moves whenever it
  // reaches 0. An axis that does not change never moves: a two-pixel line would
  // otherwise end one pixel off its end point.
  int64_t h = major / 2, m;
  if (minor == 0)
    m = 0;
  else if (h == 0)
    m = first;  // major 1 and minor 1: a diagonal step
  else
    m = floor_div((wide)first * minor - h, major) + 1;
  int64_t e = (int64_t)(-(wide)h + (wide)first * minor - (wide)m * major);
  minor_pos += minor_step * m;
  int64_t vr = (int64_t)color1.red * 256 + first * step_r;
  int64_t vg = (int64_t)color1.green * 256 + first * step_g;
  int64_t vb = (int64_t)color1.blue * 256 + first * step_b;
  for (int64_t k = first; k <= last; k++) {
    if (minor_step > 0 ? minor_pos >= minor_limit : minor_pos < 0) return;
    int64_t p = major_start + major_dir * k;
    int red = (int)((vr >> 8) & 0xFF), green = (int)((vg >> 8) & 0xFF), blue = (int)((vb >> 8) & 0xFF);
    if (x_major)
      put(p, minor_pos, red, green, blue);
    else
      put(minor_pos, p, red, green, blue);
    vr += step_r;
    vg += step_g;
    vb += step_b;
    if (minor == 0) continue;
    e += minor;
    if (e >= 0) {
      e -= major;
      minor_pos += minor_step;
    }
  }
}
