/*
 * Paints the room grid into a bitmap in layers, later ones over earlier ones: terrain, diagonals,
 * paths, markers, then walls and doors. The layers share one canvas that carries the grid, the
 * bitmap and the sizes derived from the cell size. A room's colour reaches half a cell beyond its
 * own cell, so the terrain layer goes on to blend the seams and corners where rooms meet, and
 * speckles the rooms last.
 */
#include "automap/automap_picture.h"

#include <cmath>

#include "automap/automap_picture_layers.h"

// With a cell size of 10 the picture is 231 pixels each way. A bitmap of the right size is reused,
// so the clear is what removes the previous picture; without a connection the result stays black.
void render_map_picture(const automap_grid &grid, int cell_size, bool connected, brel_bitmap &picture) {
  const int size = 23 * cell_size + 1;
  if (picture.width() != size || picture.height() != size) picture = brel_bitmap(size, size);
  picture.Clear(color_black);
  if (!connected) return;
  automap_canvas canvas{grid, picture, cell_size, cell_size / 2, cell_size / 4};
  draw_terrain_layer(canvas);
  draw_diagonal_layer(canvas);
  draw_paths_layer(canvas);
  draw_marker_layer(canvas);
  draw_links_layer(canvas);
}

void draw_terrain_layer(automap_canvas &c) {
  const int s = c.s, h = c.h;
  brel_bitmap &b = c.bitmap;
  // Room squares: the room cell plus half a cell around it, so neighbours meet.
  for (int j = 1; j < automap_grid_cells; j += 2)
    for (int i = 1; i < automap_grid_cells; i += 2) {
      if (c.grid.room_id(i, j) == 0) continue;
      // With s 10 and h 5 the square of cell 1 runs from 6 to 25, and that of cell 3 starts at 26.
      const int x = i * s + 1 - h, y = j * s + 1 - h;
      b.DrawFilledRectangle(x, y, x + 2 * s - 1, y + 2 * s - 1, automap_terrain(c.grid.at(i, j).terrain).base);
    }
  // Seams between rooms above and below each other.
  for (int j = 2; j <= 20; j += 2)
    for (int i = 1; i < automap_grid_cells; i += 2) {
      // A room on one side is enough for a seam. Rows 0 and 22 are left out because they have a
      // room row on one side only.
      if (c.grid.room_id(i, j - 1) == 0 && c.grid.room_id(i, j + 1) == 0) continue;
      const int cx = c.centre(i), cy = c.centre(j);
      b.DrawYGradientRectangle(cx - s + 2, cy - 1, cx + s - 2, cy + 1, c.base_or_black(i, j - 1),
                               c.base_or_black(i, j + 1));
    }
  // Seams between rooms side by side.
  for (int j = 1; j < automap_grid_cells; j += 2)
    for (int i = 2; i <= 20; i += 2) {
      if (c.grid.room_id(i - 1, j) == 0 && c.grid.room_id(i + 1, j) == 0) continue;
      const int cx = c.centre(i), cy = c.centre(j);
      b.DrawXGradientRectangle(cx - 1, cy - s + 2, cx + 1, cy + s - 2, c.base_or_black(i - 1, j),
                               c.base_or_black(i + 1, j));
    }
  // Corners: a 3 by 3 blend of the four diagonal rooms.
  for (int j = 2; j <= 20; j += 2)
    for (int i = 2; i <= 20; i += 2) {
      if (!c.grid.room_id(i - 1, j - 1) && !c.grid.room_id(i + 1, j - 1) && !c.grid.room_id(i - 1, j + 1) &&
          !c.grid.room_id(i + 1, j + 1))
        continue;
      const rgb_color nw = c.base_or_black(i - 1, j - 1), ne = c.base_or_black(i + 1, j - 1);
      const rgb_color sw = c.base_or_black(i - 1, j + 1), se = c.base_or_black(i + 1, j + 1);
      const int cx = c.centre(i), cy = c.centre(j);
      // Starts a quarter of the way from the upper room to the lower, so the three rows sit at
      // one, two and three quarters: between 0 and 100 they get 25, 50 and 75. The pixels across
      // each row are spaced the same way.
      int left[3] = {nw.red + (sw.red - nw.red) / 4, nw.green + (sw.green - nw.green) / 4,
                     nw.blue + (sw.blue - nw.blue) / 4};
      int right[3] = {ne.red + (se.red - ne.red) / 4, ne.green + (se.green - ne.green) / 4,
                      ne.blue + (se.blue - ne.blue) / 4};
      const int left_step[3] = {(sw.red - nw.red) / 4, (sw.green - nw.green) / 4, (sw.blue - nw.blue) / 4};
      const int right_step[3] = {(se.red - ne.red) / 4, (se.green - ne.green) / 4, (se.blue - ne.blue) / 4};
      for (int y = cy - 1; y <= cy + 1; y++) {
        int step[3], value[3];
        for (int k = 0; k < 3; k++) {
          step[k] = (right[k] - left[k]) / 4;
          value[k] = left[k] + step[k];
        }
        for (int x = cx - 1; x <= cx + 1; x++) {
          b.SetPixelRGB(x, y, value[0], value[1], value[2]);
          for (int k = 0; k < 3; k++) value[k] += step[k];
        }
        for (int k = 0; k < 3; k++) {
          left[k] += left_step[k];
          right[k] += right_step[k];
        }
      }
    }
  // Texture: light then dark speckles, seeded by the room id.
  const int span = 2 * s - 3;
  // One speckle of each shade per 32 pixels: s 10 gives span 17, and 289 / 32 makes 9.
  const int count = span * span / 32;
  automap_texture_random random;
  for (int j = 1; j < automap_grid_cells; j += 2)
    for (int i = 1; i < automap_grid_cells; i += 2) {
      const automap_cell &room = c.grid.at(i, j);
      if (room.room_id == 0) continue;
      const automap_terrain_colors colors = automap_terrain(room.terrain);
      const int ox = i * s + 2 - h, oy = j * s + 2 - h;
      // Seeding with the id repeats a room's speckles at each drawing of the same cell size,
      // wherever the room lies in the grid.
      random.seed((uint32_t)room.room_id);
      for (int pass = 0; pass < 2; pass++) {
        const rgb_color color = pass == 0 ? colors.light : colors.dark;
        for (int n = 0; n < count; n++) {
          // Two statements fix which number becomes x and which y, since C++ leaves the order of
          // evaluating arguments open. For a number below 32768 the shift gives 0 to span - 1.
          const int r1 = random.next();
          const int r2 = random.next();
          b.SetPixel(ox + ((r1 * span) >> 15), oy + ((r2 * span) >> 15), color);
        }
      }
    }
}

void draw_marker_layer(automap_canvas &c) {
  const int s = c.s, r = s - 2;
  brel_bitmap &b = c.bitmap;
  for (int j = 1; j < automap_grid_cells; j += 2)
    for (int i = 1; i < automap_grid_cells; i += 2) {
      const automap_cell &room = c.grid.at(i, j);
      if (room.room_id == 0) continue;
      const int cx = c.centre(i), cy = c.centre(j);
      if (room.flags & AUTOMAP_ROOM_STAR) {
        // Eight lines, each three eighths of a turn on: an eight-pointed star.
        double theta = 0;
        int px = cx, py = cy - r;
        for (int line = 0; line < 8; line++) {
          // Steps of 135 degrees touch all eight points, since 3 and 8 share no factor, and eight
          // of them make three full turns.
          theta += 3 * 2 * M_PI / 8;
          const int nx = cx - (int)(r * sin(theta)), ny = cy - (int)(r * cos(theta));
          b.DrawLine(px, py, nx, ny, color_black);
          px = nx;
          py = ny;
        }
        continue;
      }
      if (room.flags & AUTOMAP_ROOM_UP) {
        const int a = s / 3 + 1;
        // Two chevrons one pixel apart make a thicker stroke. With s 10, a is 4 and each arm runs
        // 3 pixels out and 3 down.
        for (int t = cy - r; t <= cy - r + 1; t++) {
          b.DrawLine(cx, t, cx - a + 1, t + a - 1, color_black);
          b.DrawLine(cx, t, cx + a - 1, t + a - 1, color_black);
        }
      }
      if (room.flags & AUTOMAP_ROOM_DOWN) {
        const int a = s / 3 + 1;
        for (int u = cy + r; u >= cy + r - 1; u--) {
          b.DrawLine(cx, u, cx - a + 1, u - a + 1, color_black);
          b.DrawLine(cx, u, cx + a - 1, u - a + 1, color_black);
        }
      }
    }
}

namespace {

// Called for the two door values only, walls being handled before, so anything but green means
// red.
rgb_color door_color(int32_t value) { return value == AUTOMAP_LINK_DOOR_GREEN ? automap_door_green : automap_door_red; }

}  // namespace

void draw_links_layer(automap_canvas &c) {
  const int s = c.s, m = s / 2;
  brel_bitmap &b = c.bitmap;
  for (int j = 0; j < automap_grid_cells; j++)
    for (int i = (j + 1) % 2; i < automap_grid_cells; i += 2) {
      // i starts with the parity opposite to j, so only link cells are visited: x 1, 3, ... in
      // even rows and x 0, 2, ... in odd ones.
      const int32_t value = c.grid.at(i, j).link;
      if (value != AUTOMAP_LINK_DOOR_GREEN && value != AUTOMAP_LINK_DOOR_RED && value != AUTOMAP_LINK_WALL) continue;
      const int x0 = i * s + 1, y0 = j * s + 1;
      const bool north_south = (i % 2) == 1;
      if (north_south) {
        if (value == AUTOMAP_LINK_WALL) {
          b.DrawLine(x0, y0 + m - 1, x0 + s - 1, y0 + m - 1, color_white);
          // The middle line is one pixel longer at each end, which tapers the ends of the wall.
          b.DrawLine(x0 - 1, y0 + m, x0 + s, y0 + m, color_white);
          b.DrawLine(x0, y0 + m + 1, x0 + s - 1, y0 + m + 1, color_white);
        } else {
          b.DrawLine(x0, y0 + m, x0 + s - 1, y0 + m, door_color(value));
        }
      } else if (value == AUTOMAP_LINK_WALL) {
        b.DrawLine(x0 + m - 1, y0, x0 + m - 1, y0 + s - 1, color_white);
        b.DrawLine(x0 + m, y0 - 1, x0 + m, y0 + s, color_white);
        b.DrawLine(x0 + m + 1, y0, x0 + m + 1, y0 + s - 1, color_white);
      } else {
        b.DrawLine(x0 + m, y0, x0 + m, y0 + s - 1, door_color(value));
      }
    }
}
