/*
 * Checks how a key's label is broken into two lines and how the key's pictures are coloured. The
 * label tests pass in the same fixed-pitch font that they measure with, so widths can be given in
 * characters. The picture test breaks a label once, builds pictures from it for an armed and an
 * unarmed key, and then reads single pixels and counts ink.
 */
#include <gtest/gtest.h>

#include "config/themes.h"
#include "draw/brel_font.h"
#include "draw/pixel_probe.h"
#include "panels/fkey_pictures.h"

namespace {

// Text is blended by coverage, so full ink is within one step of the colour.
bool near(rgb_color a, rgb_color b) {
  return std::abs(a.red - b.red) <= 1 && std::abs(a.green - b.green) <= 1 && std::abs(a.blue - b.blue) <= 1;
}

class FkeyLabel : public ::testing::Test {
 protected:
  brel_font font{9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal};
  // A button width that holds exactly `characters` characters of the fixed-pitch font.
  int width_for(int characters) { return characters * font.char_width('a') + 2; }
};

// "cast big heal" at 10 characters fits "cast big h", which is cut back to the blank: "cast big",
// then "heal". "fireballing now" at 5 has no blank to go back to, so the word is cut to "fireb",
// its remainder is dropped and the second line starts at "now".
TEST_F(FkeyLabel, BreaksAfterAWholeWordAndCutsAnOverlongFirstWord) {
  struct row {
    const char *label;
    int characters;
    const char *first, *second;
  } rows[] = {
      {"", 8, "", ""},
      {"cast", 8, "cast", ""},
      {"cast heal", 9, "cast heal", ""},
      {"cast big heal", 10, "cast big", "heal"},
      {"cast\tbig heal", 6, "cast", "big"},  // a tab has no width
      {"fireballing now", 5, "fireb", "now"},
      {"fireballing", 5, "fireb", ""},
      {"aa bb cc dd ee", 4, "aa", "bb"},
      {"go   north fast", 8, "go", "north"},
  };
  for (const row &r : rows) {
    const fkey_label_lines lines = break_fkey_label(font, r.label, width_for(r.characters));
    EXPECT_EQ(lines.first, r.first) << r.label;
    EXPECT_EQ(lines.second, r.second) << r.label;
  }
}

TEST_F(FkeyLabel, SecondLineIsCappedAndEndsBeforeABlankNearItsEnd) {
  const std::string long_rest = "x " + std::string(200, 'y');
  // The width has room for 150 characters, so the 98 comes from the cap and not from the width.
  EXPECT_EQ(break_fkey_label(font, long_rest, width_for(150)).second.size(), 98u);
  // The rest "bb ccc" fits four characters: "bb c", whose blank at position 2 ends it.
  EXPECT_EQ(break_fkey_label(font, "aaaaaa bb ccc", width_for(4)).second, "bb");
}

TEST(FkeyPictures, KeyNameAlwaysLabelOnlyWhenArmed) {
  build_themes();
  switch_button_theme(THEME_BLUE);
  brel_font button_font(6, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  brel_font panel_font(8, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  const int side = 41;
  const fkey_label_lines lines = break_fkey_label(panel_font, "look", side);
  for (bool armed : {true, false}) {
    brel_button_pictures p;
    build_fkey_pictures(p, side, side, button_font, panel_font, "F1", lines, armed);
    const brel_bitmap &normal = p.picture[PICTURE_NORMAL];
    // A spot near the lower right corner that shows the button's face, whose colour depends on
    // whether the key is armed.
    EXPECT_EQ(normal.GetPixel(side - 5, side - 5), button_theme_color(armed ? 3 : 24)) << armed;
    int key_ink = 0, label_ink = 0;
    for (int y = 0; y < side; y++)
      for (int x = 0; x < side; x++) {
        if (near(normal.GetPixel(x, y), color_white)) key_ink++;
        if (near(normal.GetPixel(x, y), button_theme_color(4))) label_ink++;
      }
    EXPECT_GT(key_ink, 0) << armed;
    // An unarmed key must have no label ink at all, though the same lines were passed in.
    EXPECT_EQ(label_ink > 0, armed);
    const brel_bitmap &hover = p.picture[PICTURE_NORMAL_HOVER];
    // The hover border differs between armed and unarmed keys, while the pressed and disabled
    // colours below are the same for both.
    EXPECT_EQ(hover.GetPixel(0, side / 2), button_theme_color(armed ? 5 : 11));
    EXPECT_EQ(p.picture[PICTURE_PRESSED].GetPixel(0, side / 2), button_theme_color(14));
    EXPECT_EQ(p.picture[PICTURE_DISABLED].GetPixel(side / 2, side - 5), button_theme_color(24));
  }
}

}  // namespace
