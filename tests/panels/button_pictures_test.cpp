/*
 * Draws button pictures into bitmaps and compares single pixels with theme colours, once for each
 * of three themes. The fixture selects the theme first, because the colour lookups take only an
 * index and depend on that choice. Further tests cover how much of a label fits, which ready-made
 * picture is rendered for a state, and how mouse events move a button between states and count as
 * clicks. No window is needed for any of this.
 */
#include <gtest/gtest.h>

#include "config/themes.h"
#include "draw/brel_font.h"
#include "draw/pixel_probe.h"
#include "panels/button_pictures.h"
#include "panels/image_button_logic.h"

namespace {

constexpr int W = 40;
constexpr int H = 20;

rgb_color theme(int index) { return button_theme_color(index); }
// Text is blended by coverage, so full ink is within one step of the colour.
bool near(rgb_color a, rgb_color b) {
  return std::abs(a.red - b.red) <= 1 && std::abs(a.green - b.green) <= 1 && std::abs(a.blue - b.blue) <= 1;
}
rgb_color darker(rgb_color c) { return rgb_color(c.red / 2, c.green / 2, c.blue / 2); }
// One and a half times the value plus 48, capped: 0 gives 48, 100 gives 198, and from 138 upwards
// the result is 255.
int lighter_channel(int v) { return std::min(255, (3 * v + 96) / 2); }
rgb_color lighter(rgb_color c) {
  return rgb_color(lighter_channel(c.red), lighter_channel(c.green), lighter_channel(c.blue));
}

class ButtonPictures : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    build_themes();
    switch_button_theme(GetParam());
  }
  brel_font font{9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal};
};

// One expected look. picture, lit and toggle select what is drawn, while face and frame are theme
// colour indexes; a frame of -1 means that the picture has no frame.
struct look {
  button_picture picture;
  bool lit, toggle;
  int face, frame, label;
  int bevel;
};

// Face, bevel and frame of every look, probed away from the (empty) label.
TEST_P(ButtonPictures, EveryLookHasItsFaceBevelAndFrame) {
  // Only the hover pictures have a frame. Lit and toggle change the pressed face (15, 18 or 21),
  // but the disabled picture uses 24 in both of its rows.
  const look looks[] = {
      {PICTURE_NORMAL, true, false, 3, -1, 4, BEVEL_RAISED},
      {PICTURE_NORMAL_HOVER, true, false, 6, 5, 7, BEVEL_RAISED},
      {PICTURE_NORMAL, false, false, 9, -1, 10, BEVEL_RAISED},
      {PICTURE_NORMAL_HOVER, false, false, 12, 11, 13, BEVEL_RAISED},
      {PICTURE_PRESSED, true, false, 15, -1, 16, BEVEL_SUNKEN},
      {PICTURE_PRESSED_HOVER, true, false, 15, 14, 16, BEVEL_SUNKEN},
      {PICTURE_PRESSED, true, true, 18, -1, 19, BEVEL_SUNKEN},
      {PICTURE_PRESSED_HOVER, false, true, 21, 20, 22, BEVEL_SUNKEN},
      {PICTURE_DISABLED, true, false, 24, -1, 25, BEVEL_RAISED},
      {PICTURE_DISABLED, false, true, 24, -1, 25, BEVEL_RAISED},
  };
  for (const look &l : looks) {
    SCOPED_TRACE(::testing::Message() << "picture " << l.picture << " lit " << l.lit << " toggle " << l.toggle);
    brel_button_pictures p;
    build_button_pictures(p, W, H, font, "", l.lit, l.toggle);
    const brel_bitmap &b = p.picture[l.picture];
    ASSERT_EQ(b.width(), W);
    ASSERT_EQ(b.height(), H);
    const rgb_color face = theme(l.face);
    // A raised button is light at the top left and dark at the bottom right, and a sunken one is
    // the reverse. A face channel of 100 gives 198 and 50 on the two sides.
    const rgb_color top_left = l.bevel == BEVEL_RAISED ? lighter(face) : darker(face);
    const rgb_color bottom_right = l.bevel == BEVEL_RAISED ? darker(face) : lighter(face);
    EXPECT_EQ(b.GetPixel(W / 2, H / 2), face);
    // Column 1 and column W - 2 lie one pixel inside the edge, so they show the bevel whether or
    // not a frame covers the outermost pixels.
    EXPECT_EQ(b.GetPixel(1, 5), top_left);
    EXPECT_EQ(b.GetPixel(W - 2, 5), bottom_right);
    EXPECT_EQ(b.GetPixel(10, H - 2), bottom_right);
    EXPECT_EQ(b.GetPixel(10, 1), top_left);
    if (l.frame >= 0) {
      EXPECT_EQ(b.GetPixel(0, 5), theme(l.frame));
      EXPECT_EQ(b.GetPixel(W - 1, 5), theme(l.frame));
      EXPECT_EQ(b.GetPixel(10, 0), theme(l.frame));
      EXPECT_EQ(b.GetPixel(0, 0), color_black);
      EXPECT_EQ(b.GetPixel(W - 1, H - 1), color_black);
    } else {
      // Without a frame the bevel reaches the edge, so columns 0 and 1 have the same colour.
      EXPECT_EQ(b.GetPixel(0, 5), top_left);
      EXPECT_EQ(b.GetPixel(W - 1, 5), bottom_right);
      // The corner keeps the face colour.
      EXPECT_EQ(b.GetPixel(0, 0), face);
    }
  }
}

TEST_P(ButtonPictures, LabelIsCentredInItsColourAndCutToTheWidth) {
  brel_button_pictures p;
  build_button_pictures(p, W, H, font, "N", true, false);
  const brel_bitmap &b = p.picture[PICTURE_NORMAL];
  int tw = 0, th = 0;
  font.GetTextExtent("N", &tw, &th);
  // Both halves are rounded down separately, and the box has to match the drawing to the pixel: a
  // text 7 wide starts at 20 - 3 = 17 and fills columns 17 to 23.
  const int x0 = W / 2 - tw / 2, y0 = H / 2 - th / 2;
  int ink = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      if (!near(b.GetPixel(x, y), theme(4))) continue;
      ink++;
      EXPECT_TRUE(x >= x0 && x < x0 + tw && y >= y0 && y < y0 + th) << x << "," << y;
    }
  // Without this check a picture with no text at all would pass, since the loop would have nothing
  // to compare.
  EXPECT_GT(ink, 0);

  // A label far wider than the button shows only what fits: nothing beyond width - 2.
  build_button_pictures(p, W, H, font, "Walk to the northern gate and back", true, false);
  const brel_bitmap &wide = p.picture[PICTURE_DISABLED];
  int rightmost = -1;
  // The two rows at the top and at the bottom are left out because the bevel lies there and could
  // be taken for ink.
  for (int y = 2; y < H - 2; y++)
    for (int x = 0; x < W; x++)
      if (near(wide.GetPixel(x, y), theme(25))) rightmost = std::max(rightmost, x);
  // Ink past the middle shows that the label was cut at the edge and not dropped or cut far too
  // early.
  EXPECT_GT(rightmost, W / 2);
  EXPECT_LE(rightmost, W - 2);
}

INSTANTIATE_TEST_SUITE_P(Themes, ButtonPictures, ::testing::Values(THEME_YELLOW, THEME_BLUE, THEME_GREY));

// With equally wide characters the result is (width - 2) / cw: a width of 6 * cw + 2 holds six,
// and one pixel less holds five. The result never falls below 1, even for an empty text, and the
// 400-character row stops at 254.
TEST(FitLength, LongestPrefixNoWiderThanWidthLessTwoAndNeverZero) {
  brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  const int cw = font.char_width('a');
  ASSERT_GT(cw, 0);
  struct row {
    std::string text;
    int width;
    int expected;
  } rows[] = {
      {"abcdef", 6 * cw + 2, 6},
      {"abcdef", 6 * cw + 1, 5},
      {"abcdef", 100 * cw, 6},
      {"", 50, 1},
      {"abc", 1, 1},
      {std::string(400, 'a'), 1000 * cw, 254},
  };
  for (const row &r : rows) EXPECT_EQ(fit_length(font, r.text, r.width), r.expected) << r.text << " " << r.width;
}

TEST(ButtonRender, PicksTheLookForStateAndHoverAndFlashesTheFrame) {
  build_themes();
  switch_button_theme(THEME_BLUE);
  brel_button_pictures p;
  for (int i = 0; i < BUTTON_PICTURE_COUNT; i++) {
    p.picture[i] = brel_bitmap(10, 10);
    // Each picture gets its own shade of red (10, 20, 30 and so on), so one pixel of the target
    // tells which picture was copied.
    p.picture[i].Clear(rgb_color(10 * (i + 1), 0, 0));
  }
  // Hover counts only when the set has hover images, and never for a disabled button. State 7
  // stands for any unknown state, which is drawn as disabled.
  struct row {
    int state;
    bool hover, has_hover;
    button_picture expected;
  } rows[] = {
      {0, false, true, PICTURE_NORMAL},   {0, true, true, PICTURE_NORMAL_HOVER},  {0, true, false, PICTURE_NORMAL},
      {1, false, true, PICTURE_PRESSED},  {1, true, true, PICTURE_PRESSED_HOVER}, {1, true, false, PICTURE_PRESSED},
      {2, true, true, PICTURE_DISABLED},  {7, false, true, PICTURE_DISABLED},
  };
  animation_state idle;
  for (const row &r : rows) {
    p.has_hover_images = r.has_hover;
    brel_bitmap target(10, 10);
    render_image_button(target, p, r.state, r.hover, idle);
    EXPECT_EQ(target.GetPixel(5, 5), p.picture[r.expected].GetPixel(0, 0)) << r.state << r.hover << r.has_hover;
    // The edge is probed as well, since an idle animation must not draw a flash frame over the
    // picture.
    EXPECT_EQ(target.GetPixel(0, 5), p.picture[r.expected].GetPixel(0, 0));
  }

  animation_state flash;
  flash.restart(panel_flash_steps, panel_flash_step_ms);
  // The count is set by hand to fix the phase without a clock: 3 steps left give a white frame
  // with black corners, 2 give a black one.
  flash.remaining_steps = 3;
  brel_bitmap target(10, 10);
  render_image_button(target, p, 0, false, flash);
  EXPECT_EQ(target.GetPixel(0, 5), color_white);
  EXPECT_EQ(target.GetPixel(0, 0), color_black);
  EXPECT_EQ(target.GetPixel(5, 5), p.picture[PICTURE_NORMAL].GetPixel(5, 5));
  flash.remaining_steps = 2;
  render_image_button(target, p, 0, false, flash);
  EXPECT_EQ(target.GetPixel(9, 5), color_black);
}

// Each case: a start state, events in order, then the state, hover and clicks.
TEST(ImageButtonMouse, PushToggleAndDisabledButtons) {
  using E = button_mouse_event;
  // A push button clicks on the way down, so release and leaving only bring it up again. A toggle
  // flips on each press of any of the three mouse buttons: two presses end at state 0 with two
  // clicks.
  struct row {
    const char *name;
    image_button_state start;
    std::vector<E> events;
    int state;
    bool hover;
    int clicks;
  } rows[] = {
      {"push clicks going down", {0, false, false}, {E::enter, E::left_down}, 1, true, 1},
      {"push release", {0, false, false}, {E::enter, E::left_down, E::left_up}, 0, true, 1},
      {"push leave releases", {0, false, false}, {E::enter, E::left_down, E::leave}, 0, false, 1},
      {"push ignores right", {0, false, false}, {E::right_down, E::middle_down}, 0, false, 0},
      {"toggle flips on right", {0, false, true}, {E::right_down}, 1, false, 1},
      {"toggle flips back", {0, false, true}, {E::left_down, E::middle_down}, 0, false, 2},
      {"toggle ignores release", {1, false, true}, {E::left_up}, 1, false, 0},
      {"disabled ignores all", {2, false, false}, {E::enter, E::left_down, E::right_down}, 2, false, 0},
  };
  for (const row &r : rows) {
    // The copy carries state from one event to the next, so the order of the events in a row
    // matters.
    image_button_state s = r.start;
    int clicks = 0;
    for (E e : r.events) clicks += handle_button_mouse(s, e).clicked ? 1 : 0;
    EXPECT_EQ(s.image_state, r.state) << r.name;
    EXPECT_EQ(s.hover, r.hover) << r.name;
    EXPECT_EQ(clicks, r.clicks) << r.name;
  }
  image_button_state s;
  // Entering changes the look and asks for a redraw; an event that changes nothing must not.
  EXPECT_TRUE(handle_button_mouse(s, E::enter).refresh);
  EXPECT_FALSE(handle_button_mouse(s, E::other).refresh);
}

}  // namespace
