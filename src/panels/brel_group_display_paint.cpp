/*
 * Paints the group panel into a bitmap and words its tooltip. render_group_display walks the
 * members downwards with a running y, draw_member_row places the name and bars of one row, and
 * draw_group_bar paints a single bar. No state is kept between calls; the picture follows from the
 * model, the font and the look.
 */
#include "panels/brel_group_display_paint.h"

#include <algorithm>
#include <string>

#include "panels/button_pictures.h"

int group_bar_fill(int64_t value, int64_t maximum, int width) {
  // 30 of 120 in a width of 40 fills 10 pixels; 150 of 120 would give 50 and is cut to 40, and a
  // negative value gives 0. The upper bound is raised to at least 0 because std::clamp needs its
  // bounds in order.
  const int64_t fill = value * width / std::max<int64_t>(maximum, 1);
  return (int)std::clamp<int64_t>(fill, 0, std::max(width, 0));
}

void draw_group_bar(brel_bitmap &b, const group_bar &bar, const group_bar_colors &c, int placement, bool inverted) {
  int X = bar.x;
  const int Y = bar.y, w = bar.width, h = bar.height;
  const int f = group_bar_fill(bar.value, bar.maximum, w);
  const rgb_color edge = bar.track ? color_grey : color_dark_grey;
  // Drawn before the bar, which then covers it, so the line stays visible only along the unpainted
  // part.
  if (bar.track) b.DrawLine(X + 1, Y + h / 2 - 1, X + w - 2, Y + h / 2 - 1, color_grey);

  const bool from_left = placement == GROUP_IN_COLUMN;
  int L, R, K;
  bool conditional = inverted;
  // L and R are the inclusive ends of the painted part, K the black pixel where filled and missing
  // parts meet. With X 10, w 40 and f 10, the column paints 10..19, or 19..49 inverted, with K at
  // 19; otherwise it is 40..49, or 10..40 inverted, with K at 40.
  if (from_left) {
    L = inverted ? X + f - 1 : X;
    R = inverted ? X + w - 1 : X + f - 1;
    K = inverted ? L : R;
  } else {
    L = inverted ? X : X + w - f;
    R = inverted ? X + w - f : X + w - 1;
    K = inverted ? R : L;
  }
  // An inverted bar at its maximum has L equal to R: nothing is missing, so nothing is painted.
  if (!conditional || L < R) {
    b.DrawFilledRectangle(L, Y + 1, R, Y + h - 2, c.body);
    b.DrawLine(L, Y, R, Y, c.top);
    b.SetPixel(K, Y, color_black);
  }
  if (from_left) {
    if (bar.track) {
      b.SetPixel(R, Y + h - 2, color_black);
      // Moves both end marks drawn at the bottom of the function one pixel to the left.
      X = X - 1;
    } else if (inverted) {
      b.DrawLine(R, Y, R, Y + h - 1, edge);
      b.DrawLine(X, Y + h - 1, X + w - 2, Y + h - 1, edge);
    } else {
      b.DrawLine(X - 1, Y - 1, X - 1, Y + h - 1, edge);
      b.DrawLine(X, Y + h - 1, X + w - 2, Y + h - 1, edge);
    }
  } else {
    if (bar.track) {
      b.SetPixel(L, Y + h - 2, color_black);
    } else if (inverted) {
      b.DrawLine(X - 1, Y, X - 1, Y + h - 1, edge);
      b.DrawLine(X, Y + h - 1, X + w - 1, Y + h - 1, edge);
    } else {
      b.DrawLine(X + w, Y - 1, X + w, Y + h - 1, edge);
      b.DrawLine(X + 1, Y + h - 1, X + w - 1, Y + h - 1, edge);
    }
  }
  if (bar.track) {
    b.DrawLine(X, Y - 1, X, Y + h - 1, edge);
    b.DrawLine(X + w, Y - 1, X + w, Y + h - 1, edge);
  }
}

namespace {

struct row_box {
  int x, y, width, height;
};

void draw_member_row(brel_bitmap &b, const brel_group_member &m, const row_box &row, const brel_font &font,
                     const group_display_look &look) {
  const int c = row.width, d = row.height, y = row.y;
  const int style = look.style;
  const int p = look.placement;
  int tw = 0, th = 0;
  font.GetTextExtent(m.name, &tw, &th);
  // A row 99 wide gives vertical-style bars of 7 * 96 / 16 - 3 = 39 pixels, and 96 / 3 - 3 = 29
  // for the three that stand side by side.
  const int bw = style == GROUP_STYLE_VERTICAL ? std::max(1, (7 * (c - 3)) / 16 - 3) : std::max(1, (c - 3) / 3 - 3);
  const bool full = m.kind == GROUP_MEMBER_FULL;

  // These starting values stay for full rows of the horizontal style in the column: name at the
  // top left, bars below.
  int tx = 3, ty = y;
  const int centred = std::max(1, y + (d - th) / 2);
  const int centred_low = std::max(1, y + (d - th) / 2 + 1);
  if (p == GROUP_IN_COLUMN) {
    if (!full) {
      tx = bw + 6;
      ty = centred;
    } else if (style == GROUP_STYLE_VERTICAL) {
      tx = bw + 6;
      ty = centred_low;
    }
  } else if (style == GROUP_STYLE_VERTICAL) {
    tx = bw + 6;
    ty = centred_low;
  } else if (!full) {
    // Right-aligned, but a long name starts no further left than bw + 6, two pixels clear of the
    // bars.
    tx = std::max(c - tw, bw + 6);
    ty = centred;
  } else {
    tx = c - tw;
  }
  b.DrawTextTransparent(font, m.name, tx, ty, color_white);

  const int bx = row.x + 3;
  const auto bar = [&](int x, int top, int height, int value, int maximum, bool track, const group_bar_colors &colors) {
    draw_group_bar(b, {x, top, bw, height, value, maximum, track}, colors, p, look.inverted);
  };
  if (!full) {
    // A short row of 13 gets two bars of 5, at y + 1 and y + 7; mana is left out.
    const int bh = std::max(1, (d - 3) / 2);
    const int top = std::max(1, y + 1);
    bar(bx, top, bh, m.hp, m.max_hp, false, group_health_colors);
    bar(bx, top + bh + 1, bh, m.movement, m.max_movement, false, group_movement_colors);
  } else if (style == GROUP_STYLE_VERTICAL) {
    const int bh = std::max(1, (d - 4) / 3);
    const int top = std::max(1, y + 2);
    bar(bx, top, bh, m.hp, m.max_hp, false, group_health_colors);
    bar(bx, top + bh + 1, bh, m.mana, m.max_mana, false, group_mana_colors);
    bar(bx, top + 2 * (bh + 1), bh, m.movement, m.max_movement, false, group_movement_colors);
  } else {
    // A row of 24 gets bars 6 high whose top is y + 24 - 9, which leaves the space above them to
    // the name.
    const int bh = std::max(1, d / 4);
    const int top = std::max(1, y + d - (3 * bh) / 2);
    bar(bx, top, bh, m.hp, m.max_hp, true, group_health_colors);
    bar(bx + bw + 3, top, bh, m.mana, m.max_mana, true, group_mana_colors);
    bar(bx + 2 * (bw + 3), top, bh, m.movement, m.max_movement, true, group_movement_colors);
  }
}

}  // namespace

void render_group_display(brel_bitmap &b, const group_display_model &model, const brel_font &font,
                          const group_display_look &look) {
  const int W = b.width(), H = b.height();
  b.Clear(color_black);
  int y = 1;
  bool separator_done = false;
  int i = 0;  // members drawn so far
  for (const brel_group_member &m : model.members()) {
    if (m.kind == GROUP_MEMBER_SEPARATED && !separator_done) {
      // The line needs rows above it. When the first member is already separated, only the
      // three-pixel gap is added.
      if (i > 0) {
        y = y + 1;
        b.DrawLine(2, y, W - 3, y, look.frame);
      }
      y = y + 3;
      separator_done = true;
    }
    i++;
    const int rh = model.row_height(m);
    draw_member_row(b, m, {1, y, W - 2, rh}, font, look);
    y = y + rh + 1;
  }
  if (model.omitted() > 0) {
    const std::string note = "+" + std::to_string(model.omitted()) + " more not shown";
    // y has already passed the last row and its gap, so the note takes the place of one more row.
    b.DrawTextTransparent(font, note, 3, y, color_light_grey);
  }
  // The frame comes last so that no row paints over it.
  DrawButtonFrame(b, look.frame, W, H);
}

std::string group_display_tooltip(const group_display_model &model, int y) {
  const brel_group_member *m = model.member_at(y);
  if (!m) return {};
  return "Status for group member '" + m->name + "'.";
}
