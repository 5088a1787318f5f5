// The pictures of the built-in pixel font.
#pragma once

inline constexpr int pixel_font_picture_columns = 5;
inline constexpr int pixel_font_picture_rows = 8;

// True when the picture of code (32..126) has ink at (column, row).
bool pixel_font_ink(int code, int column, int row);
