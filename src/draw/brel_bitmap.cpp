/*
 * Holds the pixel buffer of a bitmap and draws points, rectangles, gradients, circles, other
 * bitmaps and glyphs into it. The shape primitives normalise their corners, clip to the bitmap and
 * hand rows to fill_span, which checks no bounds itself. The drawing of bitmaps and glyphs goes
 * through blit, which clips once and then runs a small per-pixel operation. Coordinates are
 * widened to 64 bits where sums or negations could overflow an int. A bitmap without pixels has
 * width and height 0, and drawing on it changes nothing.
 */
#include "draw/brel_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "support/debug_log.h"

namespace {

// The pixel memory of a bitmap without pixels cannot be reached; report it the
// way every primitive does.
bool pixels_missing(const brel_bitmap &bitmap, const char *operation) {
  if (bitmap.has_pixels()) return false;
  if (get_debug_level() > 1) debug_print("Error in brel_bitmap::%s(), pixel data failed?\n", operation);
  return true;
}

// The destination is tested first, so when both bitmaps are empty only the destination is
// reported. The message needs a debug level above 1, but the return value doesn't depend on it.
bool two_sided_pixels_missing(const brel_bitmap &dest, const brel_bitmap &source, const char *operation) {
  if (!dest.has_pixels()) {
    if (get_debug_level() > 1) debug_print("Error in brel_bitmap::%s(), pixel data dest failed?\n", operation);
    return true;
  }
  if (!source.has_pixels()) {
    if (get_debug_level() > 1) debug_print("Error in brel_bitmap::%s(), pixel data src failed?\n", operation);
    return true;
  }
  return false;
}

// Leaves the alpha byte as it is. The casts keep the low 8 bits, so callers pass values already in
// 0..255.
inline void store(uint8_t *p, int red, int green, int blue) {
  p[brel_bitmap::blue_offset] = (uint8_t)blue;
  p[brel_bitmap::green_offset] = (uint8_t)green;
  p[brel_bitmap::red_offset] = (uint8_t)red;
}

// The part of a source of size (sw, sh) placed at (x, y) that lands inside a
// destination of size (dw, dh).
struct blit_area {
  int src_x, src_y, dst_x, dst_y, w, h;
};

// Cuts the overhang off the left and top first, then off the right and bottom. A source 10 wide at
// x = -3 on a destination 5 wide gives src_x 3 and w 7, then dst_x 0 and w min(7, 5) = 5. The
// 64-bit copies keep -dx valid even for the smallest int.
bool clip_blit(int dw, int dh, int sw, int sh, int x, int y, blit_area &area) {
  int64_t sx = 0, sy = 0, dx = x, dy = y, w = sw, h = sh;
  if (dx < 0) {
    sx = -dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy = -dy;
    h += dy;
    dy = 0;
  }
  w = std::min<int64_t>(w, dw - dx);
  h = std::min<int64_t>(h, dh - dy);
  // Nothing overlaps. The area is left unwritten, so callers must not use it after false.
  if (w <= 0 || h <= 0) return false;
  area = {(int)sx, (int)sy, (int)dx, (int)dy, (int)w, (int)h};
  return true;
}

}  // namespace

brel_bitmap::brel_bitmap() : brel_bitmap(16, 16) {}

brel_bitmap::brel_bitmap(int width, int height) { resize(width, height); }

void brel_bitmap::resize(int width, int height) {
  // One bad dimension zeroes both, so the size and the empty pixel block always agree.
  if (width <= 0 || height <= 0) {
    width_ = height_ = 0;
    pixels_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign((size_t)width * (size_t)height * bytes_per_pixel, 0);  // keeps the capacity
  // The fill above left alpha at 0 too; this makes the black pixels opaque.
  ClearAlpha();
}

// The arrays must hold width * height entries (three bytes each for rgb), as their lengths can't
// be checked here. With a null rgb the bitmap stays black and opaque, and alpha is ignored.
void brel_bitmap::create_from_image(int width, int height, const uint8_t *rgb, const uint8_t *alpha) {
  *this = brel_bitmap(width, height);
  if (!rgb) return;
  size_t count = (size_t)width_ * (size_t)height_;
  for (size_t i = 0; i < count; i++) {
    uint8_t *p = pixels_.data() + i * bytes_per_pixel;
    store(p, rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    p[alpha_offset] = alpha ? alpha[i] : 255;
  }
}

void brel_bitmap::CopyFrom(const brel_bitmap &source) {
  width_ = source.width_;
  height_ = source.height_;
  pixels_ = source.pixels_;
}

rgb_color brel_bitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return color_black;
  const uint8_t *p = pixel_address(x, y);
  return rgb_color(p[red_offset], p[green_offset], p[blue_offset]);
}

int brel_bitmap::GetAlpha(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixel_address(x, y)[alpha_offset];
}

void brel_bitmap::ClearAlpha() {
  if (pixels_missing(*this, "ClearAlpha")) return;
  for (size_t i = alpha_offset; i < pixels_.size(); i += bytes_per_pixel) pixels_[i] = 255;
}

void brel_bitmap::Clear(rgb_color color) {
  if (pixels_missing(*this, "Clear")) return;
  uint8_t pixel[4];
  store(pixel, color.red, color.green, color.blue);
  pixel[alpha_offset] = 255;
  for (size_t i = 0; i < pixels_.size(); i += bytes_per_pixel) std::memcpy(&pixels_[i], pixel, 4);
}

void brel_bitmap::put(int64_t x, int64_t y, int red, int green, int blue) {
  // This also covers a bitmap without pixels: with width 0 no x passes. The test precedes the
  // narrowing to int, so a far-off 64-bit coordinate cannot wrap back into view.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  store(pixel_address((int)x, (int)y), red, green, blue);
}

void brel_bitmap::SetPixel(int x, int y, rgb_color color) { put(x, y, color.red, color.green, color.blue); }

void brel_bitmap::SetPixelRGB(int x, int y, int red, int green, int blue) {
  // Masking wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
  put(x, y, red & 0xFF, green & 0xFF, blue & 0xFF);
}

// Fills x1..x2 (already inside the bitmap) of row y.
void brel_bitmap::fill_span(int y, int x1, int x2, rgb_color color) {
  uint8_t *p = pixel_address(x1, y);
  for (int x = x1; x <= x2; x++, p += bytes_per_pixel) store(p, color.red, color.green, color.blue);
}

void brel_bitmap::DrawFilledRectangle(int x1, int y1, int x2, int y2, rgb_color color) {
  if (pixels_missing(*this, "DrawFilledRectangle")) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Must come before the clamping. A rectangle wholly to the left would otherwise end up with x1 =
  // 0 and a negative x2, and the row size computed from them would be nonsense.
  if (x2 < 0 || y2 < 0 || x1 >= width_ || y1 >= height_) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  fill_span(y1, x1, x2, color);
  // Every further row is a copy of the first.
  size_t row_bytes = (size_t)(x2 - x1 + 1) * bytes_per_pixel;
  for (int y = y1 + 1; y <= y2; y++) std::memcpy(pixel_address(x1, y), pixel_address(x1, y1), row_bytes);
}

void brel_bitmap::draw_gradient_rectangle(const char *name, bool along_x, int x1, int y1, int x2, int y2,
                                          rgb_color color1, rgb_color color2) {
  if (pixels_missing(*this, name)) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || y2 < 0 || x1 >= width_ || y1 >= height_) return;
  // 8.8 fixed point; the run is n + 2 steps long, so it never reaches color2.
  int64_t n = along_x ? (int64_t)x2 - x1 : (int64_t)y2 - y1;
  // The steps use the length before clipping, so a visible part has the same slope as the whole.
  // From 0 to 255 with n = 2 the step is 65280 / 4 = 16320, and the three pixels get 63, 127 and
  // 191. The n + 2 also keeps the divisor above zero for a single column or row.
  int64_t step_r = ((int64_t)color2.red * 256 - (int64_t)color1.red * 256) / (n + 2);
  int64_t step_g = ((int64_t)color2.green * 256 - (int64_t)color1.green * 256) / (n + 2);
  int64_t step_b = ((int64_t)color2.blue * 256 - (int64_t)color1.blue * 256) / (n + 2);
  int64_t vr = (int64_t)color1.red * 256, vg = (int64_t)color1.green * 256, vb = (int64_t)color1.blue * 256;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  int first = along_x ? x1 : y1, last = along_x ? x2 : y2;
  for (int i = first; i <= last; i++) {
    vr += step_r;
    vg += step_g;
    vb += step_b;
    rgb_color c((int)((vr >> 8) & 0xFF), (int)((vg >> 8) & 0xFF), (int)((vb >> 8) & 0xFF));
    if (along_x) {
      for (int y = y1; y <= y2; y++) store(pixel_address(i, y), c.red, c.green, c.blue);
    } else {
      fill_span(i, x1, x2, c);
    }
  }
}

void brel_bitmap::DrawXGradientRectangle(int x1, int y1, int x2, int y2, rgb_color color1, rgb_color color2) {
  draw_gradient_rectangle("DrawXGradientRectangle", true, x1, y1, x2, y2, color1, color2);
}

void brel_bitmap::DrawYGradientRectangle(int x1, int y1, int x2, int y2, rgb_color color1, rgb_color color2) {
  draw_gradient_rectangle("DrawYGradientRectangle", false, x1, y1, x2, y2, color1, color2);
}

void brel_bitmap::DrawFilledCircle(int cx, int cy, int radius, rgb_color color) {
  if (pixels_missing(*this, "DrawFilledCircle")) return;
  // A negative radius counts as 0, which draws one pixel.
  int64_t r = std::max(radius, 0);
  if ((int64_t)cy - r >= height_ || (int64_t)cy + r < 0) return;
  int64_t top = std::max<int64_t>((int64_t)cy - r, 0);
  int64_t bottom = std::min<int64_t>((int64_t)cy + r, height_ - 1);
  for (int64_t y = top; y <= bottom; y++) {
    // The extra r term rounds small circles better than r * r alone.
    int64_t e = std::max<int64_t>(r * r + r - (y - cy) * (y - cy), 0);
    float root = std::sqrt((float)e);
    // Truncation gives the half width of the row. For radius 2, e is 6, 5 and 2 at distances 0, 1
    // and 2, so the rows are 5, 5 and 3 pixels wide; without the extra r the outermost row would
    // be a single pixel.
    int64_t half = (int64_t)root;
    int64_t left = (int64_t)cx - half, right = (int64_t)cx + half;
    // A row can miss the bitmap sideways even though its y is visible, and fill_span needs a range
    // that lies inside.
    if (left >= width_ || right < 0) continue;
    fill_span((int)y, (int)std::max<int64_t>(left, 0), (int)std::min<int64_t>(right, width_ - 1), color);
  }
}

template <typename PixelOp>
void brel_bitmap::blit(const brel_bitmap &source, int x, int y, const char *operation, PixelOp op) {
  if (two_sided_pixels_missing(*this, source, operation)) return;
  blit_area a;
  // After clipping, both pointers stay inside their bitmaps for a.w pixels in each row, so op
  // needs no checks.
  if (!clip_blit(width_, height_, source.width_, source.height_, x, y, a)) return;
  for (int row = 0; row < a.h; row++) {
    const uint8_t *s = source.pixel_address(a.src_x, a.src_y + row);
    uint8_t *d = pixel_address(a.dst_x, a.dst_y + row);
    for (int col = 0; col < a.w; col++, s += bytes_per_pixel, d += bytes_per_pixel) op(d, s);
  }
}

void brel_bitmap::DrawBitmap(const brel_bitmap &source, int x, int y) {
  blit(source, x, y, "DrawBitmap",
       [](uint8_t *d, const uint8_t *s) { store(d, s[red_offset], s[green_offset], s[blue_offset]); });
}

void brel_bitmap::DrawBitmapNukeAlpha(const brel_bitmap &source, int x, int y) {
  blit(source, x, y, "DrawBitmapNukeAlpha", [](uint8_t *d, const uint8_t *s) {
    int alpha = s[alpha_offset];
    // Dividing by 256 instead of 255 darkens slightly: an opaque 255 comes out as 254.
    store(d, s[red_offset] * alpha / 256, s[green_offset] * alpha / 256, s[blue_offset] * alpha / 256);
  });
}

void brel_bitmap::DrawTextGlyph(const brel_bitmap &glyph, int x, int y, rgb_color foreground,
                                rgb_color background) {
  blit(glyph, x, y, "DrawTextGlyph", [&](uint8_t *d, const uint8_t *s) {
    int l = s[green_offset];
    // Zero coverage is handled apart to keep the background exact; the blend would turn 255 into
    // 255 * 255 / 256 = 254.
    if (l == 0) {
      store(d, background.red, background.green, background.blue);
      return;
    }
    int m = 255 - l;
    store(d, (background.red * m + foreground.red * l) / 256, (background.green * m + foreground.green * l) / 256,
          (background.blue * m + foreground.blue * l) / 256);
  });
}

// Blends with what the bitmap already shows, so the result depends on what was drawn before.
void brel_bitmap::DrawTextGlyphTransparent(const brel_bitmap &glyph, int x, int y, rgb_color color) {
  blit(glyph, x, y, "DrawTextGlyphTransparent", [&](uint8_t *d, const uint8_t *s) {
    int l = s[green_offset];
    // Uncovered pixels must stay untouched: blending them would darken the picture around the
    // glyph a little with each drawing.
    if (l == 0) return;
    int m = 255 - l;
    store(d, (d[red_offset] * m + color.red * l) / 256, (d[green_offset] * m + color.green * l) / 256,
          (d[blue_offset] * m + color.blue * l) / 256);
  });
}
