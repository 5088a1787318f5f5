// The compass over the map view: ten arrows that walk the player, and which
// of them lies under a point of the view.
#pragma once

#include "draw/brel_bitmap.h"

class brel_font;

// Directions of the compass, 0 for none.
enum : int {
  AUTOMAP_DIR_NONE = 0,
  AUTOMAP_DIR_EAST = 1,
  AUTOMAP_DIR_SOUTHEAST = 2,
  AUTOMAP_DIR_SOUTH = 3,
  AUTOMAP_DIR_SOUTHWEST = 4,
  AUTOMAP_DIR_WEST = 5,
  AUTOMAP_DIR_NORTHWEST = 6,
  AUTOMAP_DIR_NORTH = 7,
  AUTOMAP_DIR_NORTHEAST = 8,
  AUTOMAP_DIR_DOWN = 9,
  AUTOMAP_DIR_UP = 10,
};

// The direction under (x, y) in a view of view_size pixels: down and up in the
// right-hand corners, nothing within a cell and a pixel of the centre, else
// the octant of the point around the centre.
int automap_direction_at(int x, int y, int view_size, int cell_size);
// The walk command of a direction ("east" ... "up"), null for none.
const char *automap_direction_command(int direction);

struct automap_arrow {
  int direction;
  int exits_bit;
  const char *label;
  int x, y;   // centre in the view
  int angle;  // degrees, 0 points up
  int size;
};

// The ten arrows for a view size, in drawing order.
int automap_compass_arrows(int view_size, automap_arrow *arrows);
// The seven outline points of an arrow relative to its centre.
void automap_arrow_points(int angle_degrees, int size, brel_point *points);
// Draws the ten arrows: lit where exits_mask has the arrow's exit, highlighted
// when hovered; labels in label_font (none when null).
void draw_automap_compass(brel_bitmap &bitmap, int view_size, int exits_mask, int hovered, const brel_font *label_font);
