// Roads and trails between rooms: a road (both rooms have the road flag) is a
// dark line between two light ones, a trail a broken dark line. Each path
// reseeds the texture generator from its rooms, so it wiggles the same way on
// every drawing.
#include "automap/automap_picture_layers.h"

namespace {

constexpr int32_t path_flags = AUTOMAP_ROOM_ROAD | AUTOMAP_ROOM_TRAIL;

// The sideways drift of a path: a state 0..6 that moves one way or the other
// on a quarter of the steps and skips 1 and 4 going down, 2 and 5 going up,
// so it tends to stay on a level.
class path_wiggle {
 public:
  void step(automap_texture_random &random) {
    const int r = random.next() & 15;
    if (r < 4 && state_ > 0) {
      state_--;
      if (state_ == 4) state_ = 3;
      if (state_ == 1) state_ = 0;
    }
    if (r > 11 && state_ < 6) {
      state_++;
      if (state_ == 2) state_ = 3;
      if (state_ == 5) state_ = 6;
    }
  }
  int offset() const { return state_ < 2 ? 0 : (state_ < 5 ? 1 : 2); }

 private:
  int state_ = 3;
};

// 0 when the two rooms are not joined by a path, else the flags they share.
int32_t path_between(const automap_grid &g, int x1, int y1, int x2, int y2) {
  const automap_cell &a = g.at(x1, y1), &b = g.at(x2, y2);
  if (a.room_id == 0 || b.room_id == 0 || !(a.flags & path_flags) || !(b.flags & path_flags)) return 0;
  return (a.flags & AUTOMAP_ROOM_ROAD) && (b.flags & AUTOMAP_ROOM_ROAD) ? AUTOMAP_ROOM_ROAD : AUTOMAP_ROOM_TRAIL;
}

// A straight path through a link cell centred on (cx, cy). `along` and
// `across` are the coordinates along and across the path; put() maps them to
// pixels, so one routine draws both directions.
template <typename Put>
void draw_straight_path(automap_canvas &c, int along_centre, int across_centre, bool road, bool east_west,
                        uint32_t seed, Put put) {
  const int s = c.s;
  automap_texture_random random;
  random.seed(seed);
  path_wiggle wiggle;
  if (road && east_west) put(along_centre - s - 1, across_centre, automap_path_dark);
  for (int a = along_centre - s; a <= along_centre + s - 1; a++) {
    if (road) {
      const int across = across_centre + 1 - wiggle.offset();
      put(a, across - 1, automap_path_light);
      put(a, across + 1, automap_path_light);
      put(a, across, automap_path_dark);
    } else {
      const bool end = a <= along_centre - s + 1 || a >= along_centre + s - 2;
      const int across = end ? across_centre : across_centre + 1 - wiggle.offset();
      if (random.next() & 240) put(a, across, automap_path_dark);
    }
    wiggle.step(random);
  }
  if (road) {
    const int a = along_centre + s;
    put(a, across_centre - 1, automap_path_light);
    put(a, across_centre + 1, automap_path_light);
    put(a, across_centre, automap_path_dark);
    put(a + 1, across_centre, automap_path_dark);
  }
}

// A diagonal path from the south-west end up to the north-east end of a corner.
void draw_ne_sw_path(automap_canvas &c, int cx, int cy, bool road, uint32_t seed) {
  brel_bitmap &b = c.bitmap;
  const int s = c.s;
  automap_texture_random random;
  random.seed(seed);
  if (road) {
    b.DrawLine(cx - s - 1, cy + s, cx + s, cy - s - 1, automap_path_light);
    b.DrawLine(cx - s, cy + s + 1, cx + s + 1, cy - s, automap_path_light);
  }
  int x = cx - s, y = cy + s;
  for (int n = 0; n < 2 * s; n++) {
    if (random.next() & 1)
      b.SetPixel(x, y - 1, automap_path_dark);
    else
      b.SetPixel(x + 1, y, automap_path_dark);
    b.SetPixel(x, y, automap_path_dark);
    x++;
    y--;
  }
  b.SetPixel(x, y, automap_path_dark);
}

// A diagonal path from the south-east end up to the north-west end of a corner.
void draw_nw_se_path(automap_canvas &c, int cx, int cy, bool road, uint32_t seed) {
  brel_bitmap &b = c.bitmap;
  const int s = c.s;
  automap_texture_random random;
  random.seed(seed);
  if (road) {
    b.DrawLine(cx + s + 1, cy + s, cx - s, cy - s - 1, automap_path_light);
    b.DrawLine(cx + s, cy + s + 1, cx - s - 1, cy - s, automap_path_light);
  }
  int x = cx + s, y = cy + s;
  for (int n = 0; n < 2 * s; n++) {
    if ((random.next() & 1) == 0)
      b.SetPixel(x - 1, y, automap_path_dark);
    else
      b.SetPixel(x, y - 1, automap_path_dark);
    b.SetPixel(x, y, automap_path_dark);
    x--;
    y--;
  }
  b.SetPixel(x, y, automap_path_dark);
}

}  // namespace

void draw_paths_layer(automap_canvas &c) {
  const automap_grid &g = c.grid;
  brel_bitmap &b = c.bitmap;
  auto put_xy = [&](int x, int y, rgb_color color) { b.SetPixel(x, y, color); };
  auto put_yx = [&](int y, int x, rgb_color color) { b.SetPixel(x, y, color); };

  for (int j = 1; j < automap_grid_cells; j += 2)
    for (int i = 2; i <= 20; i += 2) {
      if (g.at(i, j).link == AUTOMAP_LINK_WALL) continue;
      const int32_t kind = path_between(g, i - 1, j, i + 1, j);
      if (!kind) continue;
      const uint32_t seed = (uint32_t)(g.at(i - 1, j).room_id ^ g.at(i + 1, j).room_id);
      draw_straight_path(c, c.centre(i), c.centre(j), kind == AUTOMAP_ROOM_ROAD, true, seed, put_xy);
    }
  for (int j = 2; j <= 20; j += 2)
    for (int i = 1; i < automap_grid_cells; i += 2) {
      if (g.at(i, j).link == AUTOMAP_LINK_WALL) continue;
      const int32_t kind = path_between(g, i, j - 1, i, j + 1);
      if (!kind) continue;
      const uint32_t seed = ((uint32_t)g.at(i, j - 1).room_id << 1) ^ (uint32_t)g.at(i, j + 1).room_id;
      draw_straight_path(c, c.centre(j), c.centre(i), kind == AUTOMAP_ROOM_ROAD, false, seed, put_yx);
    }
  // Here the first diagonal value is the north-east to south-west passage.
  for (int j = 2; j <= 20; j += 2)
    for (int i = 2; i <= 20; i += 2) {
      const int32_t link = g.at(i, j).link;
      const int cx = c.centre(i), cy = c.centre(j);
      const int32_t nw = g.at(i - 1, j - 1).room_id, ne = g.at(i + 1, j - 1).room_id;
      const int32_t sw = g.at(i - 1, j + 1).room_id, se = g.at(i + 1, j + 1).room_id;
      if (automap_grid::first_diagonal(link) != AUTOMAP_LINK_WALL) {
        const int32_t kind = path_between(g, i + 1, j - 1, i - 1, j + 1);
        if (kind) draw_ne_sw_path(c, cx, cy, kind == AUTOMAP_ROOM_ROAD, ((uint32_t)ne << 1) ^ (uint32_t)sw);
      }
      if (automap_grid::second_diagonal(link) != AUTOMAP_LINK_WALL) {
        const int32_t kind = path_between(g, i - 1, j - 1, i + 1, j + 1);
        if (kind) draw_nw_se_path(c, cx, cy, kind == AUTOMAP_ROOM_ROAD, ((uint32_t)nw << 1) ^ (uint32_t)se);
      }
    }
}
