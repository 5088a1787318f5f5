// The map picture: the whole grid drawn once per map into a bitmap of
// (23s + 1) squared pixels, which the view then only copies.
#pragma once

#include "automap/automap_grid.h"
#include "draw/brel_bitmap.h"

// Path colours and door colours of the picture.
inline constexpr rgb_color automap_path_light{131, 90, 34};
inline constexpr rgb_color automap_path_dark{92, 51, 23};
inline constexpr rgb_color automap_door_green{0, 128, 0};
inline constexpr rgb_color automap_door_red{192, 0, 0};

// Makes picture (23s + 1) pixels square and black; when connected, draws the
// terrain, diagonal passages, paths, room markers and links in that order.
void render_map_picture(const automap_grid &grid, int cell_size, bool connected, brel_bitmap &picture);
