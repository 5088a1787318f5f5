/*
 * Lays out and draws ten arrows that scale with the view, and tells which direction a point stands
 * for. Drawing takes each row of the arrow table through a black rim, a filled polygon and a
 * label. Hit testing does not read that table but has its own corner and octant rules, so a change
 * of layout concerns both.
 */
#include "automap/automap_compass.h"

#include <cmath>

#include "automap/brel_automap_model.h"
#include "draw/brel_font.h"
#include "support/bearing.h"

int automap_direction_at(int x, int y, int view, int cell_size) {
  // In a view of 250 the right-hand corners begin at x 210, the upper one reaching down to y 40.
  // They are tested before the octants, which would otherwise claim them as diagonals.
  const int edge = view * 84 / 100;
  if (x >= edge && y >= edge) return AUTOMAP_DIR_DOWN;
  if (x >= edge && y <= view * 16 / 100) return AUTOMAP_DIR_UP;
  const int dx = x - view / 2, dy = y - view / 2;
  const int near = cell_size + 1;
  if (dx >= -near && dx <= near && dy >= -near && dy <= near) return AUTOMAP_DIR_NONE;
  // Adding 22 centres each 45-degree sector on its direction: bearing 22 gives octant 0, bearing
  // 23 octant 1. From 338 on the result is 8, which wraps round to east.
  const int octant = (bearing_degrees(dx, dy) + 22) / 45;
  return octant < 8 ? octant + 1 : AUTOMAP_DIR_EAST;
}

const char *automap_direction_command(int direction) {
  // Indexed by direction, so the order must follow the AUTOMAP_DIR values.
  static const char *const commands[] = {nullptr,     "east",  "southeast", "south",     "southwest", "west",
                                         "northwest", "north", "northeast", "down",      "up"};
  return direction >= 1 && direction <= 10 ? commands[direction] : nullptr;
}

int automap_compass_arrows(int view, automap_arrow *arrows) {
  // A view of 250 gives c 125, a 102 and d 72. The 71 percent approximates the cosine of 45
  // degrees, which puts diagonal arrows about as far from the centre as straight ones.
  const int c = view / 2, a = view * 41 / 100, d = a * 71 / 100;
  const int straight = view * 20 / 250, diagonal = view / 10;
  const int far = view * 92 / 100, near = view * 8 / 100;
  const automap_arrow table[10] = {
      {AUTOMAP_DIR_NORTH, EXIT_NORTH, "N", c, c - a, 0, straight},
      {AUTOMAP_DIR_SOUTH, EXIT_SOUTH, "S", c, c + a, 180, straight},
      {AUTOMAP_DIR_EAST, EXIT_EAST, "E", c + a, c, 90, straight},
      {AUTOMAP_DIR_WEST, EXIT_WEST, "W", c - a, c, 270, straight},
      {AUTOMAP_DIR_DOWN, EXIT_DOWN, "D", far, far, 180, straight},
      {AUTOMAP_DIR_UP, EXIT_UP, "U", far, near, 0, straight},
      {AUTOMAP_DIR_NORTHWEST, EXIT_NORTHWEST, "NW", c - d, c - d, -45, diagonal},
      {AUTOMAP_DIR_NORTHEAST, EXIT_NORTHEAST, "NE", c + d, c - d, 45, diagonal},
      {AUTOMAP_DIR_SOUTHWEST, EXIT_SOUTHWEST, "SW", c - d, c + d, -135, diagonal},
      {AUTOMAP_DIR_SOUTHEAST, EXIT_SOUTHEAST, "SE", c + d, c + d, 135, diagonal},
  };
  for (int i = 0; i < 10; i++) arrows[i] = table[i];
  return 10;
}

namespace {

// y grows downwards, so a positive angle turns clockwise on screen. floor with the added half
// rounds negative values to the nearest pixel too, where a plain cast would cut towards zero.
brel_point rotate(int u, int v, double theta) {
  return {(int)floor(u * cos(theta) - v * sin(theta) + 0.5), (int)floor(v * cos(theta) + u * sin(theta) + 0.5)};
}

brel_point combine(int ka, brel_point a, int kb, brel_point b) {
  return {ka * a.x + kb * b.x, ka * a.y + kb * b.y};
}

struct arrow_colors {
  rgb_color outline, fill, label;
};

arrow_colors colors_for(bool hovered, bool available) {
  if (hovered && available) return {color_white, rgb_color(64, 160, 64), color_white};
  if (available) return {color_white, rgb_color(32, 64, 32), color_white};
  if (hovered) return {color_grey, rgb_color(64, 32, 32), color_white};
  return {rgb_color(96, 96, 96), rgb_color(32, 32, 32), rgb_color(96, 96, 96)};
}

}  // namespace

// A is a quarter of the size along the shaft, B a quarter across it. At angle 0 and size 20 the
// tip is (0, -20), the head's corners are (20, 0) and (-20, 0), and the shaft ends at (10, 15) and
// (-10, 15).
void automap_arrow_points(int angle_degrees, int size, brel_point *points) {
  const double theta = angle_degrees * 3.1415926536 / 180;
  const int q = size / 4;
  const brel_point A = rotate(0, q, theta), B = rotate(q, 0, theta);
  points[0] = combine(-4, A, 0, B);
  points[1] = combine(0, A, 4, B);
  points[2] = combine(0, A, 2, B);
  points[3] = combine(3, A, 2, B);
  points[4] = combine(3, A, -2, B);
  points[5] = combine(0, A, -2, B);
  points[6] = combine(0, A, -4, B);
}

void draw_automap_compass(brel_bitmap &b, int view, int exits_mask, int hovered, const brel_font *font) {
  int straight_w = 0, straight_h = 0, diagonal_w = 0, diagonal_h = 0;
  if (font) {
    font->GetTextExtent("W", &straight_w, &straight_h);
    font->GetTextExtent("NW", &diagonal_w, &diagonal_h);
  }
  automap_arrow arrows[10];
  const int count = automap_compass_arrows(view, arrows);
  static const brel_point halo[8] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (int n = 0; n < count; n++) {
    const automap_arrow &arrow = arrows[n];
    brel_point points[7];
    automap_arrow_points(arrow.angle, arrow.size, points);
    // Draws the outline at eight one-pixel offsets first, so a black rim remains around the
    // polygon that then covers the middle.
    for (const brel_point &shift : halo)
      for (int k = 0; k < 7; k++) {
        // For k = 0 this picks point 6, which closes the outline.
        const brel_point &from = points[(k + 6) % 7], &to = points[k];
        b.DrawLine(arrow.x + from.x + shift.x, arrow.y + from.y + shift.y, arrow.x + to.x + shift.x,
                   arrow.y + to.y + shift.y, color_black);
      }
    const arrow_colors colors = colors_for(hovered == arrow.direction, (exits_mask & arrow.exits_bit) != 0);
    b.DrawPolygon(7, points, arrow.x, arrow.y, colors.outline, colors.fill);
    if (font) {
      const bool diagonal = arrow.label[1] != 0;
      const int half_w = (diagonal ? diagonal_w : straight_w) / 2, half_h = (diagonal ? diagonal_h : straight_h) / 2;
      b.DrawTextTransparent(*font, arrow.label, arrow.x - half_w, arrow.y - half_h, colors.label);
    }
  }
}
