#include "support/bearing.h"

#include <cmath>

int bearing_degrees(int dx, int dy) {
  if (dx == 0 && dy == 0) return 90;
  // 6.2832 rather than 2 pi keeps the rounding at the octant edges as it always was.
  int x = (int)floor(atan(fabs(dy / (dx + 0.001))) * 360.0 / 6.2832 + 0.5);
  int angle;
  if (dx < 0 && dy < 0)
    angle = x - 180;
  else if (dx < 0)
    angle = 180 - x;
  else if (dy < 0)
    angle = -x;
  else
    angle = x;
  while (angle < 0) angle += 360;
  while (angle > 360) angle -= 360;
  return angle;
}
