// Diagonal passages and wall posts at the corner cells. At a corner the first
// diagonal value is the passage between the north-west and south-east rooms,
// the second the one between the north-east and south-west rooms; 4 closes it.
#include "automap/automap_picture_layers.h"

namespace {

struct corner {
  int i, j, cx, cy;
  int32_t nw, ne, sw, se;               // room ids around the corner, 0 for none
  int32_t above, below, left, right;    // link values of the four links meeting here
};

// A band from the north-west room to the south-east room. Returns how many of
// its two edges were drawn.
int draw_nw_se_band(automap_canvas &c, const corner &k, int32_t value) {
  brel_bitmap &b = c.bitmap;
  const int cx = k.cx, cy = k.cy, h = c.h, q = c.q;
  const rgb_color v = c.base_or_black(k.i - 1, k.j - 1), w = c.base_or_black(k.i + 1, k.j + 1);
  int halves = 0;
  if (k.ne == 0 || (k.above != 0 && k.right != 0)) {
    b.DrawLine(cx, cy - h, cx + h, cy, color_white);
    b.DrawLine(cx + 1, cy - h, cx + h, cy - 1, color_white);
    b.DrawLine(cx + 2, cy - h, cx + h, cy - 2, color_white);
    b.DrawLine(cx + 2, cy - h - 1, cx + h + 1, cy - 2, color_white);
    for (int n = 0; n < h; n++) b.DrawGradientLine(cx - 1, cy - h + n, cx + h - n, cy + 1, v, w);
    halves++;
  }
  if (k.sw == 0 || (k.below != 0 && k.left != 0)) {
    b.DrawLine(cx - h, cy, cx, cy + h, color_white);
    b.DrawLine(cx - h, cy + 1, cx - 1, cy + h, color_white);
    b.DrawLine(cx - h, cy + 2, cx - 2, cy + h, color_white);
    b.DrawLine(cx - h - 1, cy + 2, cx - 2, cy + h + 1, color_white);
    for (int n = 0; n < h; n++) b.DrawGradientLine(cx - h + n, cy - 1, cx + 1, cy + h - n, v, w);
    halves++;
  }
  if (halves == 2 && (value == AUTOMAP_LINK_DOOR_GREEN || value == AUTOMAP_LINK_DOOR_RED)) {
    const rgb_color door = value == AUTOMAP_LINK_DOOR_GREEN ? automap_door_green : automap_door_red;
    b.DrawLine(cx + q - 1, cy - q + 1, cx - q + 1, cy + q - 1, door);
    b.DrawLine(cx + q, cy - q + 1, cx - q + 1, cy + q, door);
  }
  return halves;
}

// A band from the north-east room to the south-west room.
int draw_ne_sw_band(automap_canvas &c, const corner &k, int32_t value) {
  brel_bitmap &b = c.bitmap;
  const int cx = k.cx, cy = k.cy, h = c.h, q = c.q;
  const rgb_color v = c.base_or_black(k.i + 1, k.j - 1), w = c.base_or_black(k.i - 1, k.j + 1);
  int halves = 0;
  if (k.nw == 0 || (k.above != 0 && k.left != 0)) {
    b.DrawLine(cx - h, cy, cx, cy - h, color_white);
    b.DrawLine(cx - h, cy - 1, cx - 1, cy - h, color_white);
    b.DrawLine(cx - h, cy - 2, cx - 2, cy - h, color_white);
    b.DrawLine(cx - h - 1, cy - 2, cx - 2, cy - h - 1, color_white);
    for (int n = 0; n < h; n++) b.DrawGradientLine(cx - h + n, cy + 1, cx + 1, cy - h + n, w, v);
    halves++;
  }
  if (k.se == 0 || (k.below != 0 && k.right != 0)) {
    b.DrawLine(cx, cy + h, cx + h, cy, color_white);
    b.DrawLine(cx + 1, cy + h, cx + h, cy + 1, color_white);
    b.DrawLine(cx + 2, cy + h, cx + h, cy + 2, color_white);
    b.DrawLine(cx + 2, cy + h + 1, cx + h + 1, cy + 2, color_white);
    for (int n = 0; n < h; n++) b.DrawGradientLine(cx - 1, cy + h - n, cx + h - n, cy - 1, w, v);
    halves++;
  }
  if (halves == 2 && (value == AUTOMAP_LINK_DOOR_GREEN || value == AUTOMAP_LINK_DOOR_RED)) {
    const rgb_color door = value == AUTOMAP_LINK_DOOR_GREEN ? automap_door_green : automap_door_red;
    b.DrawLine(cx - q + 1, cy - q + 1, cx + q - 1, cy + q - 1, door);
    b.DrawLine(cx - q + 1, cy - q, cx + q, cy + q - 1, door);
  }
  return halves;
}

// Where no passage crosses the corner, the walls meeting there are joined.
void draw_wall_posts(automap_canvas &c, const corner &k) {
  brel_bitmap &b = c.bitmap;
  const int cx = k.cx, cy = k.cy, h = c.h;
  if (k.j > 0 && k.above != 0) {
    b.DrawLine(cx - 1, cy - h, cx - 1, cy, color_white);
    b.DrawLine(cx, cy - h - 1, cx, cy + 1, color_white);
    b.DrawLine(cx + 1, cy - h, cx + 1, cy, color_white);
  }
  if (k.j < 22 && k.below != 0) {
    b.DrawLine(cx - 1, cy, cx - 1, cy + h, color_white);
    b.DrawLine(cx, cy - 1, cx, cy + h + 1, color_white);
    b.DrawLine(cx + 1, cy, cx + 1, cy + h, color_white);
  }
  if (k.i > 0 && k.left != 0) {
    b.DrawLine(cx - h, cy - 1, cx, cy - 1, color_white);
    b.DrawLine(cx - h - 1, cy, cx + 1, cy, color_white);
    b.DrawLine(cx - h, cy + 1, cx, cy + 1, color_white);
  }
  if (k.i < 22 && k.right != 0) {
    b.DrawLine(cx, cy - 1, cx + h, cy - 1, color_white);
    b.DrawLine(cx - 1, cy, cx + h + 1, cy, color_white);
    b.DrawLine(cx, cy + 1, cx + h, cy + 1, color_white);
  }
}

}  // namespace

void draw_diagonal_layer(automap_canvas &c) {
  const automap_grid &g = c.grid;
  for (int j = 0; j < automap_grid_cells; j += 2)
    for (int i = 0; i < automap_grid_cells; i += 2) {
      const int32_t link = g.at(i, j).link;
      const int32_t first = automap_grid::first_diagonal(link), second = automap_grid::second_diagonal(link);
      const corner k{i,
                     j,
                     c.centre(i),
                     c.centre(j),
                     g.room_id(i - 1, j - 1),
                     g.room_id(i + 1, j - 1),
                     g.room_id(i - 1, j + 1),
                     g.room_id(i + 1, j + 1),
                     g.link(i, j - 1),
                     g.link(i, j + 1),
                     g.link(i - 1, j),
                     g.link(i + 1, j)};
      const bool nw_se = first != AUTOMAP_LINK_WALL && (k.nw != 0 || k.se != 0);
      const bool ne_sw = second != AUTOMAP_LINK_WALL && (k.ne != 0 || k.sw != 0);
      if (nw_se) draw_nw_se_band(c, k, first);
      if (ne_sw) draw_ne_sw_band(c, k, second);
      if (!nw_se && !ne_sw) draw_wall_posts(c, k);  // both closed, or no room on either diagonal
    }
}
