/*
 * Paints the picture behind the main window in two stages. The pattern is drawn into a bitmap
 * larger than the client area and kept, so that most size changes need no new drawing; each paint
 * then copies it to the target and puts the logo and its caption on top. The random patterns are
 * seeded from the row position, which makes them repeatable. The placement returned by a paint is
 * what the click test needs, so the caller has to keep the latest one.
 */
#include "app/mw_background.h"

#include <algorithm>

#include "draw/brel_font.h"
#include "draw/brel_pixel_glyph_source.h"
#include "support/brel_random.h"

namespace {
constexpr int maze_step = 5;
constexpr int bubble_step = 16;

// Its own generator, in the default state before every row.
void reseed(brel_random &random, uint32_t seed) {
  // The state must be reset before the seed is mixed in; otherwise a row would also depend on the
  // numbers drawn for the rows before it.
  random.restore();
  random.mix(seed);

}

// Draws one line per 5-pixel cell from a single random number. Cells are drawn from left to right
// after a seed that is just y, so a wider bitmap continues a row instead of changing its
// beginning.
void draw_maze(brel_bitmap &bitmap, int style, const background_colors &colors) {
  brel_random random;
  bitmap.Clear(color_black);
  const int w = bitmap.width(), h = bitmap.height();
  for (int y = 0; y < h; y += maze_step) {
    reseed(random, (uint32_t)y);
    for (int x = 0; x < w; x += maze_step) {
      const uint32_t r = random.next();
      // Maze3 uses diagonals only: bit 0 picks the direction and bit 1 the colour.
      if (style == bg_maze3) {
        const rgb_color colour = (r & 2) ? colors.b : colors.a;
        if (r & 1) bitmap.DrawLine(x, y, x + maze_step, y + maze_step, colour);
        else bitmap.DrawLine(x + maze_step, y, x, y + maze_step, colour);
        continue;
      }
      // Maze1 has one colour. In Maze2 a cell gets colour a only when bits 2 to 4 are all zero,
      // one pattern in eight: r = 3 gives a, r = 4 gives b. These bits are separate from the two
      // that pick the direction below.
      const rgb_color colour = (style == bg_maze1 || (r & 0x1C)) ? colors.b : colors.a;
      switch (r & 3) {
        case 0: bitmap.DrawLine(x, y, x + maze_step, y, colour); break;
        case 1: bitmap.DrawLine(x, y, x, y + maze_step, colour); break;
        case 2: bitmap.DrawLine(x, y, x - maze_step, y, colour); break;
        default: bitmap.DrawLine(x, y, x, y - maze_step, colour); break;
      }
    }
  }
}

// Draws four layers over each other, two in colour c, then one in b and one in a, so later bubbles
// cover earlier ones.
void draw_bubbles(brel_bitmap &bitmap, const background_colors &colors) {
  brel_random random;
  bitmap.Clear(color_black);
  const int w = bitmap.width(), h = bitmap.height();
  for (uint32_t k = 0; k < 4; ++k) {
    const rgb_color colour = k < 2 ? colors.c : k == 2 ? colors.b : colors.a;
    for (int y = 0; y < h; y += bubble_step) {
      // The seed mixes row and layer so that the layers differ. Without the 137, row 0 would give
      // seed 0 in all four layers and put the same bubbles on top of each other.
      reseed(random, ((uint32_t)y + 137u) * (k + 1234567u));
      // Starts one cell outside the left edge, so that bubbles centred there can reach into view.
      for (int x = -bubble_step; x < w; x += bubble_step) {
        const int a = (int)(random.next() & 15);
        const int b = (int)(random.next() & 15);
        const int c = (int)((random.next() >> 2) & 3);
        bitmap.DrawFilledCircle(x + a, y + b, c + 2, colour);
        // A black disc one pixel smaller turns the coloured one into a ring: c = 3 gives radius 5
        // in colour and 4 in black.
        bitmap.DrawFilledCircle(x + a, y + b, c + 1, color_black);
      }
    }
  }
}

// The result is larger than the client side, even at an exact multiple: 255 gives 256, 256 gives
// 512 and 800 gives 1024. Negative sides count as 0.
int bitmap_side(int client_side) { return (std::max(client_side, 0) / 256) * 256 + 256; }
}  // namespace

void draw_background_pattern(brel_bitmap &bitmap, int style, const background_colors &colors) {
  switch (style) {
    case bg_none: bitmap.Clear(color_black); break;
    case bg_solid: bitmap.Clear(colors.c); break;
    case bg_bubbles: draw_bubbles(bitmap, colors); break;
    case bg_maze1:
    case bg_maze3: draw_maze(bitmap, style, colors); break;
    default: draw_maze(bitmap, bg_maze2, colors); break;
  }
}

void draw_logo(brel_bitmap &logo) {
  logo = brel_bitmap(logo_width, logo_height);
  const rgb_color deep{8, 24, 56}, sea{24, 72, 120}, sail{230, 220, 190}, hull{150, 90, 40}, gold{240, 200, 90};
  logo.DrawYGradientRectangle(0, 0, logo_width - 1, logo_height - 1, deep, sea);
  // A small skiff on the left: hull, mast and sail.
  const brel_point hull_points[4] = {{6, 30}, {38, 30}, {32, 37}, {11, 37}};
  logo.DrawPolygon(4, hull_points, 0, 0, hull, hull);
  logo.DrawLine(22, 6, 22, 30, sail);
  const brel_point sail_points[3] = {{23, 6}, {23, 28}, {37, 28}};
  logo.DrawPolygon(3, sail_points, 0, 0, sail, sail);
  // The name in the pixel font at three times its size.
  const char *name = "VELLMOOR";
  const int scale = 3, cell = brel_pixel_glyph_source::pattern_columns * scale;
  const int left = 46, top = (logo_height - brel_pixel_glyph_source::pattern_rows * scale) / 2;
  // Each inked dot of a glyph becomes a 3 by 3 square. The rectangle's corners are inclusive,
  // hence the scale - 1.
  for (int i = 0; name[i]; ++i)
    for (int row = 0; row < brel_pixel_glyph_source::pattern_rows; ++row)
      for (int column = 0; column < brel_pixel_glyph_source::pattern_columns; ++column)
        if (brel_pixel_glyph_source::pattern_ink(name[i], column, row))
          logo.DrawFilledRectangle(left + i * cell + column * scale, top + row * scale,
                                   left + i * cell + column * scale + scale - 1, top + row * scale + scale - 1, gold);
}

bool mw_background::rebuild(int client_width, int client_height, int style, int theme,
                            const background_colors &colors, bool force) {
  const bool changed = style != style_ || theme != theme_;
  const bool outgrown = bitmap_.width() < client_width || bitmap_.height() < client_height;
  // The colours are not compared, so new colours under the same theme number show up only with
  // force. A smaller client area alone keeps the larger bitmap.
  if (!force && bitmap_.has_pixels() && !changed && !outgrown) return false;
  const int w = bitmap_side(client_width), h = bitmap_side(client_height);
  if (bitmap_.width() != w || bitmap_.height() != h) bitmap_ = brel_bitmap(w, h);
  draw_background_pattern(bitmap_, style, colors);
  style_ = style;
  theme_ = theme;
  return true;
}

// The caption overlaps the logo's lower edge. With height 600 and a caption 15 high, the bottom
// layouts put the logo at 552, the caption at 585 and the rectangle at 547 with height 53, ending
// at 600. The narrower of logo and caption is centred on the wider.
logo_placement place_logo(int layout, int width, int height, int caption_width, int caption_height) {
  const int lw = logo_width, lh = logo_height, tw = caption_width, th = caption_height;
  const int box_width = std::max(lw, tw), box_height = lh + th - 5, half = box_width / 2;
  logo_placement p;
  p.rect.width = box_width;
  p.rect.height = box_height;
  switch (layout) {
    case 2:  // Left Bottom: top left
      p.logo_x = half - lw / 2;
      p.logo_y = 0;
      p.caption_x = half - tw / 2;
      p.caption_y = lh - 5;
      p.rect.x = 0;
      p.rect.y = 0;
      break;
    case 1:  // Left Top: bottom left
      p.logo_x = half - lw / 2;
      p.logo_y = height - lh - th + 10;
      p.caption_x = half - tw / 2;
      p.caption_y = height - th;
      p.rect.x = 0;
      p.rect.y = height - box_height;
      break;
    default:  // Embedded: bottom right
      p.logo_x = width - half - lw / 2;
      p.logo_y = height - lh - th + 10;
      p.caption_x = width - half - tw / 2;
      p.caption_y = height - th;
      p.rect.x = width - box_width;
      p.rect.y = height - box_height;
      break;
  }
  return p;
}

bool logo_click(const logo_placement &placement, bool left_press, int x, int y) {
  const layout_rect &r = placement.rect;
  return left_press && x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

logo_placement paint_mw_background(brel_bitmap &target, const brel_bitmap *pattern, const brel_bitmap &logo,
                                   const brel_font &caption_font, const std::string &caption, int layout) {
  if (pattern) target.DrawBitmap(*pattern, 0, 0);
  else target.Clear(color_black);
  int tw = 0, th = 0;
  // The caption is measured first because its size decides both positions.
  caption_font.GetTextExtent(caption, &tw, &th);
  const logo_placement p = place_logo(layout, target.width(), target.height(), tw, th);
  target.DrawBitmap(logo, p.logo_x, p.logo_y);
  // Drawn after the logo, since the two overlap and the caption has to stay readable.
  target.DrawText(caption_font, caption, p.caption_x, p.caption_y, color_white, color_black);
  return p;
}
