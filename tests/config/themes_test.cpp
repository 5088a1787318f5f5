/*
 * Checks the color themes and the shared program fonts. Themes live in a registry filled by
 * build_themes(); the switch functions choose the current button or background theme by code, and
 * the color functions read from that choice. Until the registry is built there is no current theme
 * and colors come out black. The main, button and panel fonts are created once and then changed in
 * place, so the font test is one long sequence in which each step builds on the last.
 */
#include <gtest/gtest.h>

#include "support/debug_log.h"
#include "draw/pixel_probe.h"
#include "config/program_fonts.h"
#include "config/themes.h"
#include "support/test_env.h"

namespace {

const rgb_color label_yellow(255, 255, 0);

// The registry outlives a single test, so it is emptied on both sides: an earlier test cannot
// leave it built, and this one leaves nothing behind, even when it ends early.
struct fresh_themes {
  fresh_themes() { forget_themes_for_tests(); }
  ~fresh_themes() { forget_themes_for_tests(); }
};

TEST(Themes, CodesSelectTheirThemesAndEverythingElseIsBlue) {
  fresh_themes guard;
  build_themes();
  struct row {
    int code;
    rgb_color frame;  // index 0
    rgb_color label;  // index 4
  } rows[] = {
      {0, {192, 192, 0}, color_white},   {1, {48, 48, 192}, label_yellow},  {2, {192, 0, 0}, color_white},
      {40, {160, 96, 64}, color_white},  {50, {144, 192, 0}, color_white},  {60, {0, 192, 0}, color_white},
      {70, {48, 144, 192}, color_white}, {80, {192, 96, 192}, color_white}, {90, {192, 192, 192}, color_white},
      {3, {48, 48, 192}, label_yellow},  {41, {48, 48, 192}, label_yellow}, {-1, {48, 48, 192}, label_yellow},
  };
  // The codes 3, 41 and -1 belong to no theme and must give the same colors as code 1, blue.
  for (const row &r : rows) {
    switch_button_theme(r.code);
    EXPECT_EQ(button_theme_color(0), r.frame) << r.code;
    EXPECT_EQ(button_theme_color(4), r.label) << r.code;
  }
}

TEST(Themes, ButtonTablesSpotChecks) {
  fresh_themes guard;
  build_themes();
  struct row {
    int code, index;
    rgb_color color;
  } rows[] = {
      {THEME_RED, 2, {255, 192, 0}},    {THEME_BROWN, 3, {80, 48, 32}},   {THEME_YELLOW, 23, {96, 96, 48}},
      {THEME_CYAN, 17, {0, 192, 255}},  {THEME_GREY, 15, {32, 32, 32}},   {THEME_PURPLE, 25, {96, 96, 96}},
      {THEME_BLUE, 22, {255, 255, 0}},  {THEME_GREEN, 11, {64, 128, 64}}, {THEME_YGREEN, 20, {144, 192, 0}},
  };
  for (const row &r : rows) {
    switch_button_theme(r.code);
    EXPECT_EQ(button_theme_color(r.index), r.color) << r.code << " index " << r.index;
  }
  // An index past either end gives black and does not read outside the table. The last valid index
  // is 25, which the Purple row checks.
  EXPECT_EQ(button_theme_color(26), color_black);
  EXPECT_EQ(button_theme_color(-1), color_black);
  // Only the Blue theme has yellow labels.
  for (int code : theme_codes) {
    switch_button_theme(code);
    // Comparing the two truth values tests both directions: the label must be yellow in Blue and
    // must not be yellow in any other theme.
    for (int index : {4, 7, 10, 13, 19, 22})
      EXPECT_EQ(button_theme_color(index) == label_yellow, code == THEME_BLUE) << code << " index " << index;
  }
}

TEST(Themes, BackgroundThemesAndTheDefaultConfig) {
  fresh_themes guard;
  build_themes();
  // The default config: blue buttons on a red background.
  switch_themes(1, 2);
  // The button code comes first and the background code second, so 1 and 2 give blue buttons on
  // red.
  EXPECT_EQ(button_theme_color(0), rgb_color(48, 48, 192));
  EXPECT_EQ(background_theme_a(), rgb_color(80, 0, 0));
  EXPECT_EQ(background_theme_b(), rgb_color(56, 0, 0));
  EXPECT_EQ(background_theme_c(), rgb_color(32, 0, 0));
  switch_background_theme(40);
  EXPECT_EQ(background_theme_c(), rgb_color(32, 16, 8));
  // An unknown background code does not keep the red or brown chosen before but falls back to
  // blue.
  switch_background_theme(12345);
  EXPECT_EQ(background_theme_a(), rgb_color(0, 0, 96));
  switch_background_theme(THEME_GREY);
  EXPECT_EQ(background_theme_b(), rgb_color(32, 32, 32));
}

TEST(Themes, SwitchingBeforeTheRegistryIsBuiltIsLogged) {
  fresh_themes guard;
  // The debug level is shared by the whole process, so it is put back once the switches have been
  // logged.
  int saved = get_debug_level();
  std::string log_path = skiff_test::capture_debug_log();
  EXPECT_EQ(current_button_theme(), nullptr);
  EXPECT_EQ(button_theme_color(0), color_black);
  set_debug_level(2);
  switch_themes(40, 7);
  set_debug_level(saved);
  brel_client_debug_logfile_close();
  EXPECT_EQ(current_button_theme(), nullptr);
  EXPECT_EQ(background_theme_a(), color_black);
  // The whole log is compared, which also fixes the order: the background is switched before the
  // buttons, although its code is the second argument. Reading a color without a theme logs
  // nothing.
  EXPECT_EQ(skiff_test::read_file(log_path),
            "Error in switch_background_theme() - null theme for index 7.\n"
            "Error in switch_button_theme() - null theme for index 40.\n");
}

TEST(Themes, LabelsFollowTheMenus) {
  const char *labels[] = {"Yellow", "Blue", "Red", "Brown", "YGreen", "Green", "Cyan", "Purple", "Grey"};
  // The labels are listed in the order of theme_codes, so the two must be changed together.
  for (int i = 0; i < theme_count; i++) EXPECT_STREQ(theme_label(theme_codes[i]), labels[i]);
  EXPECT_EQ(theme_label(3), nullptr);
}

// These run on the built-in pixel glyph source.
TEST(ProgramFonts, SizesFamiliesAndButtonFontChanges) {
  create_program_fonts(default_main_font_size);
  brel_font *main = get_main_font(), *button = get_button_font(), *panel = get_panel_font();
  ASSERT_TRUE(main && button && panel);
  EXPECT_EQ(main->description().family, brel_font_family_modern);
  EXPECT_EQ(button->point_size(), 6);
  EXPECT_EQ(button->description().family, brel_font_family_teletype);
  EXPECT_EQ(panel->point_size(), 9);
  // A second creation does nothing: the font object is the same and its size stays 9, not 20.
  create_program_fonts(20);
  EXPECT_EQ(get_main_font(), main);
  EXPECT_EQ(main->point_size(), 9);

  // Change Button Font with a 10-point font: key names 10 points, panel texts 12.
  brel_font_description chosen;
  chosen.face_name = "Chosen";
  chosen.point_size = 10;
  // The panel font follows the button font at a larger size. In this test 6 points go with 9, 8
  // with 10, and 10 with 12.
  set_button_fonts(&chosen, chosen.point_size);
  EXPECT_EQ(button->point_size(), 10);
  EXPECT_EQ(panel->point_size(), 12);
  EXPECT_EQ(panel->description().face_name, "Chosen");
  int w10, h10, w12, h12;
  // Measuring text shows that the glyphs were really rebuilt at the new sizes, not just the stored
  // numbers changed.
  button->GetTextExtent("F1", &w10, &h10);
  panel->GetTextExtent("F1", &w12, &h12);
  EXPECT_LT(h10, h12);

  // Saved descriptions: a readable one is taken, an unreadable one keeps the face.
  brel_font_description saved;
  saved.face_name = "Saved";
  std::string text = brel_font_write_description(saved);
  // Face and size are handled separately: the unreadable button description keeps the face
  // "Chosen", yet its size of 8 is applied, and the panel font moves to 10.
  apply_program_fonts(text.c_str(), 14, "junk", 8);
  EXPECT_EQ(main->description().face_name, "Saved");
  EXPECT_EQ(main->point_size(), 14);
  EXPECT_EQ(button->description().face_name, "Chosen");
  EXPECT_EQ(button->point_size(), 8);
  EXPECT_EQ(panel->point_size(), 10);
  int builds = main->build_count();
  apply_program_fonts("", 11, nullptr, 6);
  // An empty description keeps the face "Saved" while the size changes to 11, and the font is
  // rebuilt exactly once for it.
  EXPECT_EQ(main->build_count(), builds + 1);
  EXPECT_EQ(main->description().face_name, "Saved");
  EXPECT_EQ(main->point_size(), 11);
}

}  // namespace
