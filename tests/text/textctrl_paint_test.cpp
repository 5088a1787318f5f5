// Drawing the text control into a bitmap with the built-in pixel font: the
// expected pictures are built with brel_bitmap::DrawText, so each test checks
// placement, colours and clipping against the drawing primitive itself.
#include <gtest/gtest.h>

#include "support/debug_log.h"
#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "support/test_env.h"
#include "text/brel_textctrl_model.h"

namespace {

// Index of the first differing pixel, or -1.
int first_difference(const brel_bitmap &a, const brel_bitmap &b) {
  // A size mismatch counts as a difference at pixel 0, so a comparison against -1 fails for
  // bitmaps of unequal size without reading outside the smaller one.
  if (a.width() != b.width() || a.height() != b.height()) return 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return y * a.width() + x;
  return -1;
}

class TextctrlPaint : public ::testing::Test {
 protected:
  TextctrlPaint() : font(9, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal) {}
  void SetUp() override {
    model.set_text_font(&font);
    cw = font.char_width('A');
    lh = model.line_height();
    ASSERT_GT(cw, 0);
    ASSERT_GT(lh, 0);
    // The extra 3 pixels make the height no multiple of the line height, so anchoring at the top
    // and at the bottom put rows at different places. Bottom-anchored, the newest line starts at 5
    // * lh + 3 - lh - 1 = 4 * lh + 2.
    model.set_client_size(40 * cw, 5 * lh + 3);
  }
  brel_bitmap paint() {
    brel_bitmap bitmap(model.client_width(), model.client_height());
    model.repaint_internal(bitmap);
    return bitmap;
  }
  brel_bitmap blank(rgb_color background = color_black) {
    brel_bitmap bitmap(model.client_width(), model.client_height());
    bitmap.Clear(background);
    return bitmap;
  }

  // The model is given a pointer to this font, so the font is declared first: members are
  // destroyed in reverse order, and the font outlives the model.
  brel_font font;
  brel_textctrl_model model;
  int cw = 0, lh = 0;
};

TEST_F(TextctrlPaint, GlyphPainterDrawsExactlyWhatDrawTextDraws) {
  const rgb_color fg(250, 120, 7), bg(10, 20, 30);
  const int w = 12 * cw, h = 3 * lh;
  // The positions cover text fully inside, cut by the left or top edge, cut by the right or bottom
  // edge, down to one visible column or row, and starting just outside the bitmap at w or h.
  const int xs[] = {0, 5, -3, w - 2 * cw - 1, w - 1, w};
  const int ys[] = {0, 1, -4, h - lh + 2, h - 1, h};
  brel_glyph_painter painter;
  for (int x : xs) {
    for (int y : ys) {
      brel_bitmap expected(w, h), actual(w, h);
      expected.Clear(bg);
      actual.Clear(bg);
      expected.DrawText(font, "Ag|~ x\x01" "\xe9", x, y, fg, bg);
      // The string holds eight characters, of which seven advance the pen, so the returned end is
      // x + 7 * cw. It is the unclipped end: it holds even where the text runs past the right
      // edge.
      const int end = painter.draw(actual, font, "Ag|~ x\x01" "\xe9", x, y, fg, bg);
      EXPECT_EQ(first_difference(expected, actual), -1) << x << "," << y;
      if (x < w) EXPECT_EQ(end, x + 7 * cw);  // the control character has no glyph
    }
  }
}

// Colours belong to the text appended after they are set, so one display line can carry two of
// them. "second " is seven characters long, which puts "third" at 1 + 7 * cw.
TEST_F(TextctrlPaint, BottomAnchoredDrawsTheNewestLineAtTheBottom) {
  model.set_colors(color_red, color_black);
  model.append_text("first\n");
  model.set_colors(rgb_color(0, 200, 0), color_black);
  model.append_text("second ");
  model.set_colors(color_white, color_black);
  model.append_text("third");
  const int h = model.client_height();
  brel_bitmap expected = blank();
  expected.DrawText(font, "second ", 1, h - lh - 1, rgb_color(0, 200, 0), color_black);
  expected.DrawText(font, "third", 1 + 7 * cw, h - lh - 1, color_white, color_black);
  expected.DrawText(font, "first", 1, h - 2 * lh - 1, color_red, color_black);
  EXPECT_EQ(first_difference(expected, paint()), -1);

  // Scrolled back one line: "first" at the bottom, the line above it is empty.
  model.set_scroll_position(0);
  expected = blank();
  expected.DrawText(font, "first", 1, h - lh - 1, color_red, color_black);
  EXPECT_EQ(first_difference(expected, paint()), -1);
}

TEST_F(TextctrlPaint, TopAnchoredDrawsFromTheScrollPositionDown) {
  model.set_top_anchored(true);
  model.set_colors(color_yellow, color_blue);
  // "six" has no newline, so it is itself the last line, number 6, and no empty line follows it.
  for (const char *line : {"zero\n", "one\n", "two\n", "three\n", "four\n", "five\n", "six"}) model.append_text(line);
  model.set_scroll_position(2);
  brel_bitmap expected = blank(color_blue);
  // Five and a bit lines fit: two .. six, the last one clipped.
  const char *shown[] = {"two", "three", "four", "five", "six"};
  // Top-anchored rows start at y = 0 without the one-pixel gap that bottom-anchored rows leave
  // below the newest line. The left margin of one pixel is the same for both.
  for (int i = 0; i < 5; ++i) expected.DrawText(font, shown[i], 1, i * lh, color_yellow, color_blue);
  EXPECT_EQ(first_difference(expected, paint()), -1);
}

TEST_F(TextctrlPaint, SelectedCharactersGetTheSelectionBackground) {
  model.append_text("abcdef\nghijkl\nmnopqr");
  // Both ends of a selection are inclusive: start offset 4 in "abcdef" selects "ef", and end
  // offset 1 in "mnopqr" selects "mn". A line between the two is selected whole.
  brel_text_selection &s = model.selection();
  s.has_selection = true;
  s.start_line = 0;
  s.start_offset = 4;
  s.end_line = 2;
  s.end_offset = 1;
  const int h = model.client_height();
  const rgb_color sel = color_dark_grey;
  brel_bitmap expected = blank();
  int y0 = h - 3 * lh - 1, y1 = h - 2 * lh - 1, y2 = h - lh - 1;
  expected.DrawText(font, "abcd", 1, y0, color_white, color_black);
  expected.DrawText(font, "ef", 1 + 4 * cw, y0, color_white, sel);
  expected.DrawText(font, "ghijkl", 1, y1, color_white, sel);
  expected.DrawText(font, "mn", 1, y2, color_white, sel);
  expected.DrawText(font, "opqr", 1 + 2 * cw, y2, color_white, color_black);
  EXPECT_EQ(first_difference(expected, paint()), -1);
}

TEST_F(TextctrlPaint, ColouredTextIsBlendedIntoTheBackground) {
  model.set_colors(rgb_color(255, 85, 85), color_black);
  model.append_text("\x7f#");  // no glyph for 0x7f, so '#' starts at x = 1
  brel_bitmap bitmap = paint();
  const int y = model.client_height() - lh - 1;
  const brel_bitmap *glyph = font.glyph('#');
  int inked = 0;
  for (int gy = 0; gy < glyph->height(); ++gy) {
    for (int gx = 0; gx < glyph->width(); ++gx) {
      // The glyph's green channel serves as its coverage, and pixels below full coverage are
      // skipped. Even at full coverage the blend ends one below the text colour, 254 for 255 and
      // 84 for 85, so the plain colour would not match.
      if (glyph->GetPixel(gx, gy).green != 255) continue;
      ++inked;
      EXPECT_EQ(bitmap.GetPixel(1 + gx, y + gy), rgb_color(254, 84, 84));
    }
  }
  // Without this count the test would pass on a glyph that has no fully covered pixel, because the
  // loop would then compare nothing.
  EXPECT_GT(inked, 0);
  EXPECT_EQ(bitmap.GetPixel(0, y), color_black);
}

TEST_F(TextctrlPaint, NoLineHeightDrawsOnlyTheBackground) {
  const std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  model.append_text("hidden");
  int widths[256] = {};
  model.set_metrics(widths, 0);
  // The background is changed after the text was appended, and the whole control must still be
  // cyan: with a line height of 0 the background is filled and the text is left out.
  model.set_colors(color_white, color_cyan);
  EXPECT_EQ(first_difference(blank(color_cyan), paint()), -1);
  set_debug_level(1);
  EXPECT_NE(skiff_test::read_file(log).find("Error in brel_textctrl::repaint_internal(), font height 0.\n"),
            std::string::npos);
}

}  // namespace
