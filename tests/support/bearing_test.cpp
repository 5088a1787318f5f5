/*
 * Checks that bearing_degrees counts from 0 along positive dx to 90 along positive dy, rounds to
 * the nearest degree (3, 1 is 18.43, so 18), gives 90 for no offset, and stays within 0 to 360.
 */
#include <gtest/gtest.h>

#include "support/bearing.h"

namespace {

TEST(Bearing, CompassPointsAndOctants) {
  struct row {
    int dx, dy, degrees;
  } rows[] = {
      {0, 0, 90},    {10, 0, 0},     {0, 10, 90},    {-10, 0, 180},  {0, -10, 270}, {10, 10, 45},
      {-10, 10, 135}, {-10, -10, 225}, {10, -10, 315}, {1000, -20, 359}, {3, 1, 18},    {-1, -1000, 270},
  };
  for (const row &r : rows) EXPECT_EQ(bearing_degrees(r.dx, r.dy), r.degrees) << r.dx << "," << r.dy;
}

TEST(Bearing, AlwaysWithinACircle) {
  for (int dx = -40; dx <= 40; dx += 3)
    for (int dy = -40; dy <= 40; dy += 3) {
      int degrees = bearing_degrees(dx, dy);
      EXPECT_GE(degrees, 0);
      EXPECT_LE(degrees, 360);
    }
}

}  // namespace
