#include "automap/automap_parser.h"

#include "support/debug_log.h"

// The payload, after the movement letter, is four blocks of lines and a tail:
//   1   north-south links, rows 0, 2, ... 22, up to 11 characters (x = 1, 3, ... 21)
//   2   east-west links, rows 1, 3, ... 21, up to 12 characters (x = 0, 2, ... 22)
//   2a  first diagonal values, rows 0, 2, ... 22, up to 12 characters
//   2b  second diagonal values, the same rows and columns
//   3   rooms, rows 1, 3, ... 21, up to 11 rooms of four characters
//       (terrain, flags, id, spare)
//   an optional zoom character ('A' growing, 'B' shrinking).
// Every character stands for its code minus 64. Blank lines between rows are
// skipped and never count as rows.

namespace {

using byte_cursor = const unsigned char *;

int32_t decode(unsigned char c) { return (int32_t)c - 64; }

bool line_stop(unsigned char c) { return c == 0 || c == '\n'; }

// The character at p stopped a line. Anything but a line feed means the line
// was too long or the payload ended: log it and skip to the end of the line.
// Then skip every line feed, so blank lines are not rows.
void end_line(byte_cursor &p, const char *section) {
  if (*p != '\n') {
    if (get_debug_level() > 1)
      debug_print("Error in brel_automap_renderer::display_socket_data() - bogus char '%d' found in section %s.\n",
                  (int)*p, section);
    while (!line_stop(*p)) p++;
  }
  while (*p == '\n') p++;
}

// One block of single-character cells: rows first_row, first_row + 2, ... and
// at most `columns` characters per row, at x = first_column, first_column + 2, ...
template <typename Store>
void read_cells(byte_cursor &p, int first_row, int first_column, int columns, const char *section, Store store) {
  for (int y = first_row; y < automap_grid_cells && *p; y += 2) {
    int x = first_column;
    for (int n = 0; n < columns && !line_stop(*p); n++, x += 2, p++) store(x, y, *p);
    end_line(p, section);
  }
}

void read_rooms(byte_cursor &p, automap_grid &grid) {
  for (int y = 1; y < automap_grid_cells && *p; y += 2) {
    for (int x = 1; x < automap_grid_cells && !line_stop(*p); x += 2) {
      int have = 0;
      while (have < 4 && !line_stop(p[have])) have++;
      if (have < 4) {  // a room cut short is ignored and ends the line
        p += have;
        break;
      }
      automap_cell &room = grid.at(x, y);
      room.terrain = decode(p[0]);
      room.flags = decode(p[1]);
      room.room_id = decode(p[2]);
      room.spare = decode(p[3]);
      p += 4;
    }
    end_line(p, "3");
  }
}

}  // namespace

automap_parse_result parse_map_payload(const char *payload, automap_grid &grid) {
  automap_parse_result result;
  grid.clear();
  if (!payload) return result;
  byte_cursor p = (byte_cursor)payload;
  result.movement = (char)*p;
  if (*p) p++;

  read_cells(p, 0, 1, 11, "1", [&](int x, int y, unsigned char c) { grid.at(x, y).link = decode(c); });
  read_cells(p, 1, 0, 12, "2", [&](int x, int y, unsigned char c) { grid.at(x, y).link = decode(c); });
  read_cells(p, 0, 0, 12, "2a", [&](int x, int y, unsigned char c) { grid.at(x, y).link = decode(c) & 63; });
  read_cells(p, 0, 0, 12, "2b",
             [&](int x, int y, unsigned char c) { grid.at(x, y).link |= (decode(c) & 63) << 16; });
  read_rooms(p, grid);

  if (*p) {
    result.zoom_mode = decode(*p);
    if (*p == 'A') result.zoom_step = 1;
    if (*p == 'B') result.zoom_step = 9;
  }
  return result;
}
