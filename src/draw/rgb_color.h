// The colour type of all drawing and text code: three int channels, 0..255.
#pragma once

#include <cstdint>

// A plain value type usable in constant expressions; a default one is black.
struct rgb_color {
  int red = 0;
  int green = 0;
  int blue = 0;

  constexpr rgb_color() = default;
  // Stores the channels as given, without clamping them to 0..255.
  constexpr rgb_color(int r, int g, int b) : red(r), green(g), blue(b) {}

  // Splits a 24-bit 0xRRGGBB number.
  static constexpr rgb_color from_rgb24(uint32_t value) {
    // For example, 0xFF8000 gives red 255, green 128, blue 0.
    return rgb_color((int)((value >> 16) & 0xFF), (int)((value >> 8) & 0xFF), (int)(value & 0xFF));
  }
  constexpr uint32_t to_rgb24() const {
    // Masking keeps an out-of-range channel from spilling into its neighbour. It wraps rather than
    // clamps: 256 packs as 0 and -1 as 255, so only in-range colours survive a round trip.
    return ((uint32_t)(red & 0xFF) << 16) | ((uint32_t)(green & 0xFF) << 8) | (uint32_t)(blue & 0xFF);
  }
  constexpr bool operator==(const rgb_color &) const = default;
};

// Inline, so every source file including this header shares one object per colour.
inline constexpr rgb_color color_black{0, 0, 0};
inline constexpr rgb_color color_white{255, 255, 255};
inline constexpr rgb_color color_red{255, 0, 0};
inline constexpr rgb_color color_green{0, 255, 0};
inline constexpr rgb_color color_blue{0, 0, 255};
inline constexpr rgb_color color_yellow{255, 255, 0};
inline constexpr rgb_color color_cyan{0, 255, 255};
inline constexpr rgb_color color_magenta{255, 0, 255};
inline constexpr rgb_color color_dark_grey{64, 64, 64};
inline constexpr rgb_color color_grey{128, 128, 128};
inline constexpr rgb_color color_light_grey{192, 192, 192};
