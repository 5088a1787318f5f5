/*
 * Turns a terrain index into three shades: a base colour from a table, plus a dark and a light one
 * that are either listed there or scaled from the base. Nothing is kept between calls, so an index
 * gives the same shades on every drawing.
 */
#include "automap/automap_terrain.h"

namespace {

struct terrain_entry {
  uint32_t base;
  uint32_t dark;   // 0: derived from the base
  uint32_t light;  // 0: derived from the base
};

// The position in this table is the terrain index, so inserting or moving an entry recolours
// existing terrains.
constexpr terrain_entry terrain_table[] = {
    {0x404040, 0, 0}, {0x606060, 0, 0}, {0x805A22, 0, 0}, {0x00FF00, 0, 0},
    {0x00C000, 0, 0}, {0x008000, 0, 0}, {0x004000, 0, 0}, {0x406080, 0, 0},
    {0x60A060, 0, 0}, {0xF0F020, 0, 0}, {0xC0C0C0, 0, 0}, {0x808080, 0, 0},
    {0xF0F040, 0, 0}, {0x805080, 0, 0}, {0xF0F060, 0, 0}, {0x409040, 0, 0},
    {0xF0F080, 0, 0}, {0x20C040, 0, 0}, {0x000080, 0, 0}, {0x00F0F0, 0x00C0F0, 0x80FFFF},
    {0x0020D0, 0, 0}, {0x000060, 0, 0}, {0x303030, 0, 0}, {0x000000, 0, 0},
    {0xD8D8D8, 0xC0FFFF, 0xD8FFFF}, {0xFF2000, 0xE00000, 0xFFA000}, {0x806060, 0, 0}, {0x404040, 0, 0},
    {0x907040, 0, 0}, {0x20A060, 0, 0}, {0xF0F0A0, 0, 0}, {0xFFFFFF, 0, 0},
    {0x0010A0, 0, 0}, {0x808080, 0, 0}, {0x006000, 0, 0},
};
constexpr int terrain_count = (int)(sizeof terrain_table / sizeof terrain_table[0]);

// Rounds down and stops at 255: channel 64 gives 54 at 85 percent, while 240 at 120 percent would
// be 288 and is held at 255.
int scaled(int channel, int percent) {
  const int value = channel * percent / 100;
  return value > 255 ? 255 : value;
}

}  // namespace

automap_terrain_colors automap_terrain(int32_t terrain) {
  // A negative index, or one of 35 and above, reads entry 0 instead of memory outside the table.
  const terrain_entry &e = terrain_table[(terrain >= 0 && terrain < terrain_count) ? terrain : 0];
  const rgb_color base = rgb_color::from_rgb24(e.base);
  automap_terrain_colors out;
  out.base = base;
  // Black (index 23) has no explicit shades, so a zero entry always means "derive".
  out.dark = e.dark ? rgb_color::from_rgb24(e.dark)
                    : rgb_color(scaled(base.red, 85), scaled(base.green, 85), scaled(base.blue, 85));
  out.light = e.light ? rgb_color::from_rgb24(e.light)
                      : rgb_color(scaled(base.red, 120), scaled(base.green, 120), scaled(base.blue, 120));
  return out;
}
