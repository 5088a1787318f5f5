/*
 * Paints the status display from the model's values and the geometry of the last layout, and finds
 * the tooltip for a point using the same two. Bar positions in the geometry name the first pixel
 * of the fill, so the frame is drawn one pixel further left and up. Enemy and experience bars use
 * the second row, which coincides with the main row when the layout has only one.
 */
#include "panels/brel_status_display_paint.h"

#include <algorithm>
#include <cstdio>

// Share 0 gives 48 and 144, share 3 gives 144 and 240. The edge reaches its cap at share 4 and the
// fill at share 5, so later shares look alike.
value_bar_colors experience_colors(int share_index) {
  const int s = std::min(48 + 32 * share_index, 192);
  const int t = std::min(s + 96, 255);
  return {{s, 0, s}, {t, 0, t}};
}

// A width of 200 with 50 of 120 gives 10000 / 120 = 83. Negative values, such as the -1 for no
// value, give 0, and values above the maximum give the full width.
int bar_fill_length(int width, int64_t value, int64_t maximum) {
  // 64 bits: a server's value times a wide bar does not fit in 32.
  const int64_t fill = (int64_t)width * value / std::max<int64_t>(maximum, 1);
  // The upper bound is kept at 0 or more because std::clamp requires it not to be below the lower
  // one.
  return (int)std::clamp<int64_t>(fill, 0, std::max(width, 0));
}

// The end lines stand at x and x + width + 1, leaving exactly width pixels between them for the
// fill.
void draw_empty_bar(brel_bitmap &bitmap, int x, int y, int width, int height) {
  bitmap.DrawLine(x, y, x, y + height + 1, color_white);
  bitmap.DrawLine(x + width + 1, y, x + width + 1, y + height + 1, color_white);
  bitmap.DrawLine(x, y + height / 2 + 1, x + width, y + height / 2 + 1, color_white);
}

void draw_value_bar(brel_bitmap &bitmap, int x, int y, int width, int height, int fill,
                    const value_bar_colors &colors) {
  draw_empty_bar(bitmap, x, y, width, height);
  if (fill < 1) return;
  bitmap.DrawFilledRectangle(x + 1, y + 1, x + fill, y + height, colors.fill);
  bitmap.DrawLine(x + 1, y + 1, x + fill, y + 1, colors.edge);
  bitmap.DrawLine(x + 1, y + height, x + fill, y + height, colors.edge);
  // Blackening the two end corners rounds the fill; a full bar meets the frame and stays square.
  if (fill != width) {
    bitmap.SetPixel(x + fill, y + 1, color_black);
    bitmap.SetPixel(x + fill, y + height, color_black);
  }
}

void draw_bar_ticks(brel_bitmap &bitmap, int bar_x, int bar_top, int bar_width, int bar_height, int value,
                    int maximum, const value_bar_colors &colors) {
  // Also keeps the divisions by bar_width and max below from dividing by zero.
  if (bar_width <= 0 || maximum <= 100) return;
  const int middle = bar_top + bar_height / 2;
  const int64_t max = maximum;
  int64_t k = 100;
  while (k < max) {
    const int64_t offset = (int64_t)bar_width * k / max;
    const int x = (int)(offset + bar_x);
    // Points not yet reached get a white mark inside the bar; reached ones get single pixels just
    // above and below the fill, which leave it intact.
    if (k > value) {
      bitmap.DrawLine(x, middle + 1, x, middle - 1, color_white);
    } else {
      bitmap.SetPixel(x, bar_top - 1, colors.edge);
      bitmap.SetPixel(x, bar_top + bar_height + 1, colors.fill);
    }
    // The next multiple of 100 at least min_tick_spacing pixels further on;
    // for any maximum that leaves that much room this is simply k + 100.
    const int64_t wanted = ((offset + min_tick_spacing) * max + bar_width - 1) / bar_width;
    // For a width of 100 and a maximum of 250, k = 100 lies at offset 40, wanted is 105 and k
    // becomes 200. With a maximum of 100000 the offset is 0, wanted is 2000 and k jumps from 100
    // to 2000, two pixels on.
    k = std::max(k + 100, (wanted + 99) / 100 * 100);
  }
}

namespace {

// The format must match with_maximum: a label and two numbers when it is true, a label and one
// number otherwise.
void draw_text(brel_bitmap &bitmap, const brel_font &font, int x, int y, const char *format, const char *label,
               int value, int maximum, bool with_maximum) {
  char text[64];
  if (with_maximum)
    snprintf(text, sizeof text, format, label, value, maximum);
  else
    snprintf(text, sizeof text, format, label, value);
  bitmap.DrawTextTransparent(font, text, x, y, color_white);
}

void draw_value_texts(brel_bitmap &bitmap, const status_display_model &m, const status_display_geometry &g,
                      const brel_font &font) {
  // Labels per text level (the value texts at level 2 carry no maximum).
  static const char *const labels[3][3] = {{"hp", "mana", "move"}, {"hp", "mn", "mv"}, {"hp", "mn", "mv"}};
  // Used as an index into labels, so this must not be called at status_text_none.
  const int level = g.text_level;
  const int xs[3] = {g.health_x, g.mana_x, g.movement_x};
  const int values[3] = {m.hp, m.mana, m.movement};
  const int maxima[3] = {m.max_hp, m.max_mana, m.max_movement};
  const bool with_maximum = level != status_text_values;
  for (int i = 0; i < 3; i++)
    draw_text(bitmap, font, xs[i] + g.bar_width + 1, g.main_text_top, with_maximum ? " %s:%4d/%d" : " %s:%4d",
              labels[level][i], values[i], maxima[i], with_maximum);
}

void draw_experience_text(brel_bitmap &bitmap, const status_display_model &m, const status_display_geometry &g,
                          const brel_font &font) {
  const char *label = g.text_level == status_text_long ? "exp" : "xp";
  // Slot 0 holds the largest share in thousandths. The division rounds down, so 999 shows as 99%
  // and FULL appears only from 1000.
  const int64_t percent = std::max<int64_t>((int64_t)m.experience[0] * 100 / 1000, 0);
  const int y = m.shown.enemy_bar ? g.second_text_top : g.main_text_top;
  const int x = g.experience_x + g.bar_width + 1;
  char text[64];
  if (percent >= 100)
    snprintf(text, sizeof text, " %s: FULL", label);
  else
    snprintf(text, sizeof text, " %s: %d%%", label, (int)percent);
  bitmap.DrawTextTransparent(font, text, x, y, color_white);
}

void draw_experience_bar(brel_bitmap &bitmap, const status_display_model &m, const status_display_geometry &g) {
  draw_empty_bar(bitmap, g.experience_x - 1, g.second_bar_top - 1, g.bar_width, g.bar_height);
  // Shares overlap from the same left end: 700 and 300 on a 200 pixel bar fill 140 and then 60
  // pixels, the second over the first.
  for (int i = 0; i < status_display_model::experience_slots && m.experience[i] != 0; i++) {
    const int length = bar_fill_length(g.bar_width, m.experience[i], 1000);
    // A negative share has no length and would otherwise give a rectangle ending before it starts.
    if (length <= 0) continue;
    const value_bar_colors c = experience_colors(i);
    const int x1 = g.experience_x, x2 = g.experience_x + length - 1;
    const int y1 = g.second_bar_top, y2 = g.second_bar_top + g.bar_height - 1;
    bitmap.DrawFilledRectangle(x1, y1, x2, y2, c.fill);
    bitmap.DrawLine(x1, y1, x2, y1, c.edge);
    bitmap.DrawLine(x1, y2, x2, y2, c.edge);
  }
}

}  // namespace

void render_status_display(brel_bitmap &bitmap, const status_display_model &m, const status_display_geometry &g,
                           const brel_font &font, const status_display_look &look) {
  const int w = bitmap.width(), h = bitmap.height();
  bitmap.Clear(color_black);
  // The flash includes the top side even when the panel normally has no border there.
  if (look.flashing)
    DrawPanelBorder(bitmap, w, h, look.border_sides | BORDER_TOP, look.flash_white ? color_white : color_black);
  else
    DrawPanelBorder(bitmap, w, h, look.border_sides);

  const status_display_parts &parts = m.shown;
  // Texts come before the bars, so a text that runs too far is covered by the next bar.
  if (g.text_level < status_text_none) {
    if (parts.health_bars) draw_value_texts(bitmap, m, g, font);
    if (parts.experience) draw_experience_text(bitmap, m, g, font);
  }
  // The enemy's name does not depend on the text level, which is chosen without measuring it.
  if (parts.enemy_bar) {
    const std::string text = " " + m.enemy_name;
    bitmap.DrawTextTransparent(font, text, g.health_x + g.bar_width + 1, g.second_text_top, color_white);
  }
  if (parts.health_bars) {
    const int xs[3] = {g.health_x, g.mana_x, g.movement_x};
    const int values[3] = {m.hp, m.mana, m.movement};
    const int maxima[3] = {m.max_hp, m.max_mana, m.max_movement};
    const value_bar_colors *colors[3] = {&health_bar_colors, &mana_bar_colors, &movement_bar_colors};
    for (int i = 0; i < 3; i++)
      draw_value_bar(bitmap, xs[i] - 1, g.main_bar_top - 1, g.bar_width, g.bar_height,
                     bar_fill_length(g.bar_width, values[i], maxima[i]), *colors[i]);
    // A second pass, after all three bars are complete, so no bar is painted over a neighbour's
    // ticks.
    for (int i = 0; i < 3; i++)
      draw_bar_ticks(bitmap, xs[i], g.main_bar_top, g.bar_width, g.bar_height, values[i], maxima[i], *colors[i]);
  }
  if (parts.enemy_bar)
    draw_value_bar(bitmap, g.health_x - 1, g.second_bar_top - 1, g.bar_width, g.bar_height,
                   bar_fill_length(g.bar_width, m.enemy_percent, 100), enemy_bar_colors);
  if (parts.experience) draw_experience_bar(bitmap, m, g);
}

const char *status_display_tooltip(const status_display_model &m, const status_display_geometry &g, int x, int y) {
  // Both ends count, so the area reaches one pixel past the fill to the right and below.
  auto in_bar = [&](int bar_x, int bar_top) {
    return bar_x <= x && x <= bar_x + g.bar_width && bar_top <= y && y <= bar_top + g.bar_height;
  };
  const status_display_parts &parts = m.shown;
  if (parts.health_bars) {
    if (in_bar(g.health_x, g.main_bar_top)) return "Your current health.";
    if (in_bar(g.mana_x, g.main_bar_top)) return "Your current mana.";
    if (in_bar(g.movement_x, g.main_bar_top)) return "Your current movement.";
  }
  if (parts.enemy_bar && in_bar(g.health_x, g.second_bar_top)) return "Your current enemy's health.";
  if (parts.experience && in_bar(g.experience_x, g.second_bar_top))
    return "Your accumulated experience towards your next level.";
  return "";
}
