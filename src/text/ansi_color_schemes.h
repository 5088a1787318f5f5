// The four ANSI colour schemes of the text displays and the one in force for
// the whole program (the font_colors_setting option).
#pragma once

#include <cstdint>

constexpr int ansi_scheme_count = 4;   // 0 default, 1 bright, 2 ZMud-style, 3 GMud-style
constexpr int ansi_scheme_entries = 24;

// Attribute bits of a display.
enum : int {
  ANSI_ATTR_BLINK = 2,
  ANSI_ATTR_BOLD = 4,
  ANSI_ATTR_DIM = 8,
  ANSI_ATTR_REVERSE = 16,
};

// 0xRRGGBB of an entry of a scheme; an unknown scheme reads as scheme 0.
uint32_t ansi_scheme_color(int scheme, int entry);

// The scheme every display uses; out-of-range numbers select scheme 0.
void set_ansi_color_scheme(int scheme);
int get_ansi_color_scheme();

// The entry for a stored colour code (0 or 0x31..0x37) and attribute bits:
// bright when bold, else dim when dim, else normal. -1 for any other code.
int ansi_color_entry(int color_code, int attributes);
