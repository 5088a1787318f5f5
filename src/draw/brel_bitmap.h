// The program's own 32-bit drawing surface. Pixels are stored row by row in one
// contiguous block, 4 bytes each in the memory order blue, green, red, alpha
// (alpha 255 is opaque), so a window can show the bitmap with a single copy.
//
// Every primitive is integer arithmetic with fixed rounding, because panels
// describe their pictures in terms of these operations. Primitives write the
// colour channels only; alpha is written by ClearAlpha and Clear (always 255).
// Coordinates outside the bitmap are clipped, never an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "draw/rgb_color.h"

class brel_font;

struct brel_point {
  int32_t x;
  int32_t y;
};

class brel_bitmap {
 public:
  static constexpr int bytes_per_pixel = 4;
  // Byte offsets inside one pixel.
  static constexpr int blue_offset = 0;
  static constexpr int green_offset = 1;
  static constexpr int red_offset = 2;
  static constexpr int alpha_offset = 3;
  // DrawPolygon accepts min_polygon_points .. max_polygon_points - 1 points.
  static constexpr int min_polygon_points = 3;
  static constexpr int max_polygon_points = 1000;

  // 16 by 16, black, opaque.
  brel_bitmap();
  // Black and opaque; a negative size counts as 0 (a bitmap without pixel data).
  brel_bitmap(int width, int height);
  brel_bitmap(brel_bitmap &&) noexcept = default;
  brel_bitmap &operator=(brel_bitmap &&) noexcept = default;
  // Copies are explicit (CopyFrom): a bitmap can be a whole screen.
  brel_bitmap(const brel_bitmap &) = delete;
  brel_bitmap &operator=(const brel_bitmap &) = delete;

  // The same as assigning brel_bitmap(width, height), but the pixel memory is
  // kept when it is large enough: panels get a new size at every layout, and
  // fresh memory for a whole panel costs page faults each time.
  void resize(int width, int height);
  // Replaces size and pixels with a decoded image: rgb holds 3 bytes per pixel
  // row by row, alpha 1 byte per pixel (null means opaque).
  void create_from_image(int width, int height, const uint8_t *rgb, const uint8_t *alpha);
  // This bitmap becomes a copy of source (size and pixels).
  void CopyFrom(const brel_bitmap &source);

  int width() const { return width_; }
  int height() const { return height_; }
  // Bytes from one row to the next.
  int stride() const { return width_ * bytes_per_pixel; }
  bool has_pixels() const { return !pixels_.empty(); }
  uint8_t *data() { return pixels_.data(); }
  const uint8_t *data() const { return pixels_.data(); }
  size_t data_size() const { return pixels_.size(); }

  // Colour of one pixel; black outside the bitmap.
  rgb_color GetPixel(int x, int y) const;
  // Alpha of one pixel; 0 outside the bitmap.
  int GetAlpha(int x, int y) const;

  void ClearAlpha();
  void Clear(rgb_color color);
  void SetPixel(int x, int y, rgb_color color);
  // Each channel is taken modulo 256.
  void SetPixelRGB(int x, int y, int red, int green, int blue);

  void DrawLine(int x1, int y1, int x2, int y2, rgb_color color);
  void DrawGradientLine(int x1, int y1, int x2, int y2, rgb_color color1, rgb_color color2);
  void DrawFilledRectangle(int x1, int y1, int x2, int y2, rgb_color color);
  // Colour runs left to right; never quite reaches color2.
  void DrawXGradientRectangle(int x1, int y1, int x2, int y2, rgb_color color1, rgb_color color2);
  // Colour runs top to bottom; never quite reaches color2.
  void DrawYGradientRectangle(int x1, int y1, int x2, int y2, rgb_color color1, rgb_color color2);
  void DrawFilledCircle(int cx, int cy, int radius, rgb_color color);
  // Scan-line fill, then the outline; every point is shifted by the offsets.
  void DrawPolygon(int count, const brel_point *points, int offset_x, int offset_y, rgb_color outline,
                   rgb_color fill);

  // Copies the source's colour channels with its top-left corner at (x, y).
  void DrawBitmap(const brel_bitmap &source, int x, int y);
  // Writes the source composited over black: channel * alpha / 256.
  void DrawBitmapNukeAlpha(const brel_bitmap &source, int x, int y);

  // The glyph's green channel is its coverage.
  void DrawTextGlyph(const brel_bitmap &glyph, int x, int y, rgb_color foreground, rgb_color background);
  void DrawTextGlyphTransparent(const brel_bitmap &glyph, int x, int y, rgb_color color);
  // Nothing when text is null. Characters without a glyph are skipped.
  void DrawText(const brel_font &font, const char *text, int x, int y, rgb_color foreground,
                rgb_color background);
  void DrawText(const brel_font &font, std::string_view text, int x, int y, rgb_color foreground,
                rgb_color background);
  void DrawTextTransparent(const brel_font &font, const char *text, int x, int y, rgb_color color);
  void DrawTextTransparent(const brel_font &font, std::string_view text, int x, int y, rgb_color color);

 private:
  // Runs op(destination pixel, source pixel) over the part of source placed at
  // (x, y) that lands inside this bitmap.
  template <typename PixelOp>
  void blit(const brel_bitmap &source, int x, int y, const char *operation, PixelOp op);
  uint8_t *pixel_address(int x, int y) { return pixels_.data() + ((size_t)y * (size_t)width_ + (size_t)x) * 4; }
  const uint8_t *pixel_address(int x, int y) const {
    return pixels_.data() + ((size_t)y * (size_t)width_ + (size_t)x) * 4;
  }
  void put(int64_t x, int64_t y, int red, int green, int blue);
  void fill_span(int y, int x1, int x2, rgb_color color);
  void draw_line_wide(int64_t x1, int64_t y1, int64_t x2, int64_t y2, rgb_color color);
  void draw_gradient_rectangle(const char *name, bool along_x, int x1, int y1, int x2, int y2,
                               rgb_color color1, rgb_color color2);
  void draw_text_run(const brel_font &font, std::string_view text, int x, int y, rgb_color foreground,
                     rgb_color background, bool transparent);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

// Panel border sides for DrawPanelBorder.
enum : int {
  BORDER_TOP = 1,
  BORDER_RIGHT = 2,
  BORDER_BOTTOM = 4,
  BORDER_LEFT = 8,
};

// The frame shared by the status panels, input panel and channel buttons. Without
// a colour the left side is white with a grey inner line and the others white;
// with a colour every line uses it.
void DrawPanelBorder(brel_bitmap &bitmap, int width, int height, int sides);
void DrawPanelBorder(brel_bitmap &bitmap, int width, int height, int sides, rgb_color color);
