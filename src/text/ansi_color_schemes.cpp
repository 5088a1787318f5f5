/*
 * Turns a colour code and attribute bits into a column number, then a scheme and that column into
 * an RGB value. The column means the same in each scheme, so switching schemes needs no new entry.
 * The scheme in force is one variable without a lock, and setting it affects only later lookups:
 * colours already handed out are not touched.
 */
#include "text/ansi_color_schemes.h"

namespace {

// Dim, normal, bright of white, red, yellow, green, cyan, blue, purple, then of
// the colour used when no code is set.
const uint32_t schemes[ansi_scheme_count][ansi_scheme_entries] = {
    {0x606060, 0xA0A0A0, 0xFFFFFF, 0x550000, 0xAA0000, 0xFF5555, 0x774000, 0xAA8800,
     0xFFFF55, 0x005500, 0x00AA00, 0x55FF55, 0x008060, 0x0080AA, 0x40FFFF, 0x000088,
     0x0000CC, 0x5050FF, 0x550088, 0xAA00CC, 0xFF40FF, 0x606060, 0xA0A0A0, 0xFFFFFF},
    {0x404040, 0xCCCCCC, 0xFFFFFF, 0x800000, 0xCC0000, 0xFF8080, 0x808000, 0xCCCC00,
     0xFFFF80, 0x008000, 0x00CC00, 0x80FF80, 0x008080, 0x00CCCC, 0x80FFFF, 0x000080,
     0x0000CC, 0x8080FF, 0x800080, 0xCC00CC, 0xFF80FF, 0x404040, 0xCCCCCC, 0xFFFFFF},
    {0x404040, 0x808080, 0xFFFFFF, 0x400000, 0x800000, 0xFF0000, 0x404000, 0x808000,
     0xFFFF00, 0x008000, 0x00B300, 0x00FF00, 0x004040, 0x008080, 0x00FFFF, 0x000040,
     0x000080, 0x0000FF, 0x400040, 0x800080, 0xFF00FF, 0x404040, 0x808080, 0xFFFFFF},
    {0x404040, 0xFFFFFF, 0x808080, 0x400000, 0x800000, 0xFF0000, 0x404000, 0x808000,
     0xFFFF00, 0x008000, 0x00B300, 0x00FF00, 0x004040, 0x008080, 0x00FFFF, 0x000040,
     0x000080, 0x0000FF, 0x400040, 0x800080, 0xFF00FF, 0x404040, 0xFFFFFF, 0x808080},
};

int active_scheme = 0;

}  // namespace

uint32_t ansi_scheme_color(int scheme, int entry) {
  if (scheme < 0 || scheme >= ansi_scheme_count) scheme = 0;
  // The -1 from ansi_color_entry would read as 0 here, which is also black, so callers must test
  // the entry first to tell them apart.
  if (entry < 0 || entry >= ansi_scheme_entries) return 0;
  return schemes[scheme][entry];
}

void set_ansi_color_scheme(int scheme) { active_scheme = (scheme >= 0 && scheme < ansi_scheme_count) ? scheme : 0; }

int get_ansi_color_scheme() { return active_scheme; }

int ansi_color_entry(int color_code, int attributes) {
  int group;
  // Codes hold their decimal digits as hexadecimal, so 31 is 0x31. Groups follow the table's
  // column order, not the numeric order of the codes.
  switch (color_code) {
    case 0x37: group = 0; break;  // white
    case 0x31: group = 1; break;  // red
    case 0x33: group = 2; break;  // yellow
    case 0x32: group = 3; break;  // green
    case 0x36: group = 4; break;  // cyan
    case 0x34: group = 5; break;  // blue
    case 0x35: group = 6; break;  // purple
    case 0: group = 7; break;     // no colour given
    default: return -1;
  }
  // Bold is tested first and wins when both bits are set; blink and reverse do not change the
  // entry.
  int shade = 1;
  if (attributes & ANSI_ATTR_BOLD)
    shade = 2;
  else if (attributes & ANSI_ATTR_DIM)
    shade = 0;
  // Bold red is 1 * 3 + 2 = 5, which is 0xFF5555 in scheme 0. The largest result, 7 * 3 + 2 = 23,
  // is the last column.
  return group * 3 + shade;
}
