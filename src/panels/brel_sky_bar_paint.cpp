/*
 * Paints the sky in layers, later ones covering earlier ones: background, dawn or dusk glow,
 * stars, sun and moon, then the edge lines. Stars and bodies have fixed places on a strip two bars
 * wide, and the minute shifts them all by the same offset. Whatever lands in the strip's second
 * half is outside the bar. A hidden sky skips all this for a black bar with grey edges.
 */
#include "panels/brel_sky_bar_paint.h"

#include <algorithm>

namespace {

constexpr rgb_color hidden_sky_edge{160, 160, 160};
constexpr int sun_minute = 1026;
constexpr int moon_minute = 306;

// A position on the strip of the given width; beyond it wraps once (the
// width itself stays).
int wrap(int64_t x, int64_t strip) { return (int)(x > strip ? x - strip : x); }

rgb_color at_least(rgb_color c, rgb_color floor) {
  return {std::max(c.red, floor.red), std::max(c.green, floor.green), std::max(c.blue, floor.blue)};
}

// Dawn and dusk light: t rises to 255 and falls back over the span.
rgb_color glow_color(int t, rgb_color sky) {
  // Dawn counts t up and dusk counts it down; the fold gives both the same peak, at minute 405 for
  // dawn and 1140 for dusk.
  if (t > 255) t = 510 - t;
  return at_least({t, t / 2, t / 3}, sky);
}

void draw_body(brel_bitmap &bitmap, int cx, int cy, int radius, rgb_color outer, rgb_color inner) {
  bitmap.DrawFilledCircle(cx, cy, radius, outer);
  bitmap.DrawFilledCircle(cx, cy, radius - 1, inner);
}

}  // namespace

int sky_daylight(int m, int peak) {
  if (m < 360) return 0;
  // With peak 255, minute 390 gives 255 * 30 / 75 = 102.
  if (m < 435) return peak * (m - 360) / 75;
  if (m < 1125) return peak;
  if (m < 1200) return peak * (1200 - m) / 75;
  return 0;
}

rgb_color sky_color(int d) { return {d / 3, 2 * d / 3, d}; }

void render_sky_bar(brel_bitmap &bitmap, const sky_bar_model &sky) {
  const int w = bitmap.width(), h = bitmap.height();
  const int m = sky.minute;
  const int64_t strip = 2 * (int64_t)w;
  const int64_t offset = strip * m / minutes_per_day;
  if (!sky.sky_visible) {
    bitmap.Clear(color_black);
    bitmap.DrawLine(0, 0, 0, h, hidden_sky_edge);
    bitmap.DrawLine(w - 1, 0, w - 1, h, hidden_sky_edge);
    return;
  }
  const bool dim = sky.overcast || !sky.outdoors;
  const int peak = dim ? 208 : 255;
  const int daylight = sky_daylight(m, peak);
  const rgb_color sky_rgb = sky_color(daylight);
  bitmap.Clear(sky_rgb);

  if (m >= 330 && m < 480)
    bitmap.DrawXGradientRectangle(0, 0, w / 8, h, glow_color((m - 330) * 510 / 150, sky_rgb), sky_rgb);
  if (m >= 1050 && m < 1230)
    bitmap.DrawXGradientRectangle(w - w / 8, 0, w - 1, h, sky_rgb, glow_color((1230 - m) * 510 / 180, sky_rgb));

  // Stars fade as daylight grows: at full daylight this is 0 and the sky colour wins in at_least.
  // A dim night gives 208 / 2 = 104, half of each star's own brightness.
  const int star_light = (peak - daylight) / (dim ? 2 : 1);
  for (const sky_star &star : sky.stars) {
    const int x = wrap((int64_t)(w * star.x * 2) + offset, strip);
    if (x >= w) continue;
    const int y = (int)(h * star.y * 2);
    const rgb_color c{star.color.red * star_light / peak, star.color.green * star_light / peak,
                      star.color.blue * star_light / peak};
    bitmap.SetPixel(x, y, at_least(c, sky_rgb));
  }

  const int radius = h / 5 + 1;
  // Both terms are below the strip's width, so one wrap is enough. With w = 720, minute 720 puts
  // the sun at 1026 + 720 - 1440 = 306, while the moon, half a strip away, is at 1026, off the
  // bar.
  const int sun_x = wrap(strip * sun_minute / minutes_per_day + offset, strip);
  const int moon_x = wrap(strip * moon_minute / minutes_per_day + offset, strip);
  if (dim) {
    draw_body(bitmap, sun_x, h / 2, radius, {208, 208, 208}, {224, 224, 224});
    draw_body(bitmap, moon_x, h / 2, radius, {128, 128, 128}, {192, 192, 192});
  } else {
    draw_body(bitmap, sun_x, h / 2, radius, {255, 255, 0}, {255, 255, 255});
    draw_body(bitmap, moon_x, h / 2, radius, {192, 192, 192}, {255, 255, 255});
  }
  bitmap.DrawLine(0, 0, 0, h, color_white);
  bitmap.DrawLine(w - 1, 0, w - 1, h, color_white);
}
