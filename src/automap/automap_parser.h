// Reads a map record's payload into the room grid.
#pragma once

#include "automap/automap_grid.h"

struct automap_parse_result {
  // The first character: which way the player moved ('A'..'H'), anything else for none.
  char movement = 0;
  int zoom_mode = 0;  // 0 none, 1 growing, 2 shrinking
  int zoom_step = 0;  // 0 no zoom picture, else 1..9
};

// Clears the grid and fills it from payload (NUL-terminated). Never fails:
// missing parts leave their cells at 0; lines that are too long or cut off by
// the end are logged (debug level above 1) and skipped.
automap_parse_result parse_map_payload(const char *payload, automap_grid &grid);
