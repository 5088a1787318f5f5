// The window icon "icon_vm32": a skiff under a crescent moon, 32 x 32 pixel art.
#pragma once

constexpr int brel_icon_size = 32;

// Fills rgba (brel_icon_size * brel_icon_size * 4 bytes) with the icon, row by
// row, four bytes per pixel (red, green, blue, alpha).
void brel_icon_vm32_rgba(unsigned char *rgba);
