/*
 * Composes the map view from finished parts and draws the title strip and frame around it. When
 * disconnected the view is plain black; during a zoom it shows nested squares; otherwise the ready
 * picture is copied at the model's scroll offset with the player's diamond on top. The compass is
 * painted last, over either connected case. The model is only read here, so slides and zooms must
 * be advanced elsewhere.
 */
#include "automap/automap_view.h"

#include "automap/automap_compass.h"
#include "automap/automap_terrain.h"
#include "automap/brel_automap_model.h"
#include "draw/brel_font.h"

namespace {

// Three nested white squares, f = step * cell size from the centre.
void draw_zoom_frame(brel_bitmap &b, int view, int zoom_step, int s) {
  // With cell size 11 the view is 201 wide; step 3 gives f = 33 and a square from 67 to 133. At
  // step 9 the outer square starts at pixel 1, just inside the edge.
  const int f = zoom_step * s;
  const int L = view / 2 - f, T = view / 2 - f, R = view / 2 + f, B = view / 2 + f;
  for (int i = 0; i < 3; i++) {
    b.DrawLine(L + i, T + i, R - i, T + i, color_white);
    b.DrawLine(L + i, T + i, L + i, B - i, color_white);
    b.DrawLine(L + i, B - i, R - i + 1, B - i, color_white);
    b.DrawLine(R - i, T + i, R - i, B - i + 1, color_white);
  }
}

// The player's diamond: white, or on a room the colour that stands out from it.
void draw_player(brel_bitmap &b, const brel_automap_model &model) {
  const int c = model.view_size() / 2, h = model.cell_size() / 2;
  rgb_color color = color_white;
  const automap_cell &centre = model.grid().at(automap_centre_cell, automap_centre_cell);
  if (centre.room_id != 0) {
    const rgb_color base = automap_terrain(centre.terrain).base;
    // Each channel is switched on its own: a base of (240, 240, 32) gives (0, 0, 255), a blue
    // diamond on yellow.
    color = rgb_color(base.red < 176 ? 255 : 0, base.green < 176 ? 255 : 0, base.blue < 176 ? 255 : 0);
  }
  // The second pass lies one pixel further in and thickens the outline.
  for (int inset = 0; inset < 2; inset++) {
    const int r = h - inset;
    b.DrawLine(c, c - r, c + r, c, color);
    b.DrawLine(c + r, c, c, c + r, color);
    b.DrawLine(c, c + r, c - r, c, color);
    b.DrawLine(c - r, c, c, c - r, color);
  }
}

}  // namespace

void render_automap_view(brel_bitmap &view, const brel_automap_model &model, const brel_bitmap &picture,
                         const automap_view_options &options) {
  const int V = model.view_size();
  if (!options.connected) {
    view.Clear(color_black);
    return;
  }
  if (model.zoom_step() != 0) {
    view.Clear(color_black);
    draw_zoom_frame(view, V, model.zoom_step(), model.cell_size());
  } else {
    const int M = 23 * model.cell_size();
    // Puts the middle of the picture under the diamond. With cell size 11 and no scroll, V = 201
    // and M = 253 give 100 - 126 - 1 = -27, so the centre of cell 11, pixel 127 of the picture,
    // lands on 100. A positive scroll pulls the picture left or up.
    view.DrawBitmap(picture, V / 2 - M / 2 - model.scroll_x() - 1, V / 2 - M / 2 - model.scroll_y() - 1);
    draw_player(view, model);
  }
  if (options.compass_shown) draw_automap_compass(view, V, model.exits_mask(), options.hovered, options.label_font);
}

void render_automap_display(brel_bitmap &b, const automap_title_options &o) {
  const int W = b.width(), H = b.height();
  b.DrawFilledRectangle(1, 1, W - 2, 20, color_black);
  if (o.font) {
    int tw = 0, th = 0;
    // "Combat!" is measured whichever text is shown, so its width also places the "  Map  " label;
    // the area name takes only the height from it.
    o.font->GetTextExtent("Combat!", &tw, &th);
    const int ty = (20 - th) / 2 + 1;
    int tx = W / 2 - tw / 2;
    if (tx < 5) tx = 5;
    if (!o.connected)
      b.DrawTextTransparent(*o.font, "  Map  ", tx, ty, color_white);
    else if (o.combat)
      b.DrawTextTransparent(*o.font, "Combat!", tx, ty, rgb_color(255, 128, 128));
    else
      b.DrawTextTransparent(*o.font, o.area_name ? o.area_name : "", 4, ty, color_white);
  }
  rgb_color frame = o.frame;
  if (o.flashing) frame = o.flash_white ? color_white : color_black;
  b.DrawLine(0, 0, W - 1, 0, frame);
  b.DrawLine(0, 0, 0, H - 1, frame);
  b.DrawLine(0, H - 1, W - 1, H - 1, frame);
  b.DrawLine(W - 1, 0, W - 1, H - 1, frame);
  b.DrawLine(0, 21, W - 1, 21, frame);
  // The corners must be blackened after the frame lines, which run through them.
  b.SetPixel(0, 0, color_black);
  b.SetPixel(W - 1, 0, color_black);
  b.SetPixel(0, H - 1, color_black);
  b.SetPixel(W - 1, H - 1, color_black);
}
