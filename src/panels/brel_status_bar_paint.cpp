/*
 * Places the status bar's items, paints them and tells what a pointer over them means. The layout
 * works inwards from the right edge, and the painter and the pointer lookup both take its result,
 * so they agree only when given the same geometry. The sky bar merely gets its place here; the
 * painter does not draw it.
 */
#include "panels/brel_status_bar_paint.h"

#include <cstdio>

namespace {

constexpr rgb_color ping_color{0, 255, 0};
// Columns are measured from fixed samples, so they stay put while the ping and the time change.
const char *const ping_sample_text = "00000 ms";
const char *const time_sample_text = "00:00 pm";

}  // namespace

const char *status_icon_tooltip(int index) {
  static const char *const tooltips[status_bar_model::icon_count] = {
      "You are not wielding anything.", "You are asleep.", "Spell 'burning hands'", "Spell 'shocking grasp'",
      "Spell 'sickening touch'"};
  return index >= 0 && index < status_bar_model::icon_count ? tooltips[index] : "";
}

status_bar_geometry layout_status_bar(int width, int height, const brel_font &font) {
  status_bar_geometry g;
  int ping_w = 0, text_h = 0, time_w = 0, time_h = 0;
  font.GetTextExtent(ping_sample_text, &ping_w, &text_h);
  font.GetTextExtent(time_sample_text, &time_w, &time_h);
  g.lock_right = width;
  g.lock_x = width - lock_icon_size;
  g.text_top = (height - text_h) / 2;
  g.ping_right = g.lock_x - 10;
  g.ping_x = g.ping_right - ping_w;
  g.time_right = g.ping_x - 10;
  g.time_x = g.time_right - time_w;
  int sky_right = g.time_x - 10;
  // With both samples 56 pixels wide, a width of 250 gives time_x 97 and sky_right 87. The
  // shortfall is 21 - (87 - 100) = 34, which moves time_x to 131 and lock_right to 284.
  if (sky_right - status_bar_sky_x < status_bar_min_sky_width) {
    const int shortfall = status_bar_min_sky_width - (sky_right - status_bar_sky_x);
    for (int *x : {&g.time_right, &g.time_x, &g.ping_right, &g.ping_x, &g.lock_x, &g.lock_right}) *x += shortfall;
    sky_right = status_bar_sky_x + status_bar_min_sky_width;
  }
  g.sky_x = status_bar_sky_x;
  g.sky_y = 1;
  g.sky_width = sky_right - status_bar_sky_x;
  g.sky_height = height - 2;
  return g;
}

void render_status_bar(brel_bitmap &bitmap, const status_bar_model &m, const status_bar_geometry &g,
                       const brel_font &font, const status_bar_images &images, bool scroll_locked,
                       int border_sides) {
  bitmap.Clear(color_black);
  if (m.ping_samples > 0) {
    char text[32];
    snprintf(text, sizeof text, "%5d ms", m.ping_average);
    bitmap.DrawTextTransparent(font, text, g.ping_x, g.text_top, ping_color);
  }
  int time_w = 0, time_h = 0;
  font.GetTextExtent(m.time_text, &time_w, &time_h);
  // Aligned to the column's right end, so a text shorter than the sample still stops at
  // time_right.
  bitmap.DrawTextTransparent(font, m.time_text, g.time_right - time_w, g.text_top, m.time_color);
  if (scroll_locked && images.lock) bitmap.DrawBitmapNukeAlpha(*images.lock, g.lock_x, 0);
  for (int i = 0; i < status_bar_model::icon_count; i++)
    if (m.icons[i] && images.icons[i]) bitmap.DrawBitmapNukeAlpha(*images.icons[i], status_icon_x(i), 2);
  DrawPanelBorder(bitmap, bitmap.width(), bitmap.height(), border_sides);
}

status_bar_pointer status_bar_at(const status_bar_model &m, const status_bar_geometry &g, int x, bool scroll_locked,
                                 bool left_down) {
  const bool over_lock = scroll_locked && g.lock_x <= x && x <= g.lock_right;
  if (over_lock && left_down) return {nullptr, status_bar_click::unlock};
  // Both ends count, and at a pitch of 18 the ranges meet without overlapping: icon 0 takes x 2 to
  // 19, icon 1 starts at 20. An icon that is off still ends the search, with an empty tooltip.
  for (int i = 0; i < status_bar_model::icon_count; i++)
    if (status_icon_x(i) <= x && x <= status_icon_x(i) + status_icon_size)
      return {m.icons[i] ? status_icon_tooltip(i) : "", status_bar_click::none};
  if (g.ping_x <= x && x <= g.ping_right)
    return {"This is the round trip server ping time.\nValues above 500 ms indicate network lag.",
            status_bar_click::none};
  if (g.time_x <= x && x <= g.time_right) return {"This is the in-game time of day.", status_bar_click::none};
  if (over_lock) return {"Scrolling is locked (click to unlock).", status_bar_click::none};
  return {};
}
