#include "input/input_panel_paint.h"

#include <gtest/gtest.h>

namespace {

TEST(InputPanel, EditSitsInsideTheFrame) {
  input_edit_rect r = layout_input_edit(300, 40);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.y, 1);
  EXPECT_EQ(r.width, 296);
  EXPECT_EQ(r.height, 38);
  r = layout_input_edit(3, 2);
  EXPECT_EQ(r.width, 1);
  EXPECT_EQ(r.height, 1);
}

TEST(InputPanel, FrameColoursNormalAndFlashing) {
  const rgb_color W = color_white, G = color_grey, B = color_black;
  struct probe {
    int x, y;
    rgb_color normal, flash_white, flash_black;
  };
  // A 20 by 10 panel: outer line white, grey inner line on the left, two white
  // lines on the right, and black inside.
  const probe probes[] = {
      {0, 5, W, W, B},  {1, 5, G, W, B},  {2, 5, B, B, B},  {19, 5, W, W, B}, {18, 5, W, W, B},
      {17, 5, B, B, B}, {10, 0, W, W, B}, {10, 9, W, W, B}, {10, 1, B, B, B}, {10, 8, B, B, B},
  };
  brel_bitmap normal(20, 10), white(20, 10), black(20, 10);
  white.Clear(color_red);
  black.Clear(color_red);
  render_input_panel(normal, false, false);
  render_input_panel(white, true, true);
  render_input_panel(black, true, false);
  for (const probe &p : probes) {
    SCOPED_TRACE(testing::Message() << "(" << p.x << "," << p.y << ")");
    EXPECT_EQ(normal.GetPixel(p.x, p.y), p.normal);
    EXPECT_EQ(white.GetPixel(p.x, p.y), p.flash_white);
    EXPECT_EQ(black.GetPixel(p.x, p.y), p.flash_black);
  }
}

// With the find field open the pieces stand side by side inside the frame,
// in order and without overlapping, on a wide panel and on a narrow one.
TEST(InputPanel, FindFieldPiecesStandInOrderInsideTheFrame) {
  for (int width : {1200, 300, 40}) {
    SCOPED_TRACE(width);
    const find_panel_layout l = layout_find_panel(width, 30, 8, 12);
    EXPECT_EQ(l.edit.x, 2);
    EXPECT_LT(l.edit.x + l.edit.width, l.divider_x + 1);
    EXPECT_LT(l.divider_x, l.label_x);
    EXPECT_LE(l.label_x + 6 * 8, l.field.x);
    EXPECT_LE(l.field.x + l.field.width, l.status_x);
    EXPECT_GE(l.field.width, 1);
    if (width >= 1200) {
      EXPECT_LE(l.status_x + 15 * 8, width - 2);
    }
    EXPECT_EQ(l.text_y, 9);
  }
  // The wide panel keeps most of its width for the input line.
  EXPECT_GT(layout_find_panel(1200, 30, 8, 12).edit.width, 800);
}

}  // namespace
