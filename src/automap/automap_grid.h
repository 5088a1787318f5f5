// The room grid the map record describes: 23 by 23 cells in which rooms, the
// links between them and the corners between four rooms each take one cell.
// Odd x and odd y is a room, odd x and even y a north-south link, even x and odd
// y an east-west link, both even a corner holding two diagonal values.
#pragma once

#include <cstdint>

constexpr int automap_grid_cells = 23;
constexpr int automap_centre_cell = 11;

// Room flags.
enum : int32_t {
  AUTOMAP_ROOM_STAR = 1,
  AUTOMAP_ROOM_ROAD = 2,
  AUTOMAP_ROOM_TRAIL = 4,
  AUTOMAP_ROOM_UP = 8,
  AUTOMAP_ROOM_DOWN = 16,
};

// Link values (also each diagonal value); any non-zero value is a barrier.
enum : int32_t {
  AUTOMAP_LINK_OPEN = 0,
  AUTOMAP_LINK_DOOR_GREEN = 2,
  AUTOMAP_LINK_DOOR_RED = 3,
  AUTOMAP_LINK_WALL = 4,
};

struct automap_cell {
  int32_t terrain = 0;
  int32_t flags = 0;
  int32_t room_id = 0;
  int32_t spare = 0;
  int32_t link = 0;
};

struct automap_grid {
  automap_cell cells[automap_grid_cells][automap_grid_cells];  // [y][x]

  void clear() { *this = automap_grid(); }
  static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < automap_grid_cells && y < automap_grid_cells; }
  automap_cell &at(int x, int y) { return cells[y][x]; }
  const automap_cell &at(int x, int y) const { return cells[y][x]; }
  // Room id of a room cell; 0 outside the grid.
  int32_t room_id(int x, int y) const { return inside(x, y) ? cells[y][x].room_id : 0; }
  // Link value of a link cell; 0 outside the grid.
  int32_t link(int x, int y) const { return inside(x, y) ? cells[y][x].link : 0; }
  // The two diagonal values of a corner cell: the first in bits 0-5, the second in bits 16-21.
  static int32_t first_diagonal(int32_t link) { return link & 63; }
  static int32_t second_diagonal(int32_t link) { return (link >> 16) & 63; }
};
