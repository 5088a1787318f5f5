// The layers of the map picture, in drawing order, and what they share.
#pragma once

#include "automap/automap_grid.h"
#include "automap/automap_picture.h"
#include "automap/automap_terrain.h"
#include "draw/brel_bitmap.h"

struct automap_canvas {
  const automap_grid &grid;
  brel_bitmap &bitmap;
  int s;  // cell size
  int h;  // s / 2
  int q;  // s / 4

  // Centre pixel of cell column i (or row j).
  int centre(int i) const { return i * s + 1 + s / 2; }
  // A room's base colour, or black where there is no room (or outside the grid).
  rgb_color base_or_black(int x, int y) const {
    if (grid.room_id(x, y) == 0) return color_black;
    return automap_terrain(grid.at(x, y).terrain).base;
  }
};

void draw_terrain_layer(automap_canvas &c);
void draw_diagonal_layer(automap_canvas &c);
void draw_paths_layer(automap_canvas &c);
void draw_marker_layer(automap_canvas &c);
void draw_links_layer(automap_canvas &c);
