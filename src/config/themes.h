// The colour themes: nine button themes of 26 colours and nine background
// themes of three, built once and selected by a theme code. The two current
// themes are read by the painting code at every repaint.
#pragma once

#include "draw/rgb_color.h"

inline constexpr int button_theme_colors = 26;
inline constexpr int theme_count = 9;

// Theme codes as stored in the character config. Any other value means Blue.
enum : int {
  THEME_YELLOW = 0,
  THEME_BLUE = 1,
  THEME_RED = 2,
  THEME_BROWN = 40,
  THEME_YGREEN = 50,
  THEME_GREEN = 60,
  THEME_CYAN = 70,
  THEME_PURPLE = 80,
  THEME_GREY = 90,
};

struct brel_button_theme {
  rgb_color color[button_theme_colors];
};

// A brightest, C darkest.
struct brel_background_theme {
  rgb_color a;
  rgb_color b;
  rgb_color c;
};

// Fills the registry (once; later calls change nothing).
void build_themes();
// Empties the registry and the current themes (tests only).
void forget_themes_for_tests();

// Make the theme of a code current; an unknown code selects Blue.
void switch_button_theme(int current_theme);
void switch_background_theme(int current_background_theme);
// Both, background first.
void switch_themes(int current_theme, int current_background_theme);

// The current themes, or null before the first switch.
const brel_button_theme *current_button_theme();
const brel_background_theme *current_background_theme();
// One colour of the current button theme; black without one or for an index
// outside 0..25.
rgb_color button_theme_color(int index);
// The current background colours; black without a current theme.
rgb_color background_theme_a();
rgb_color background_theme_b();
rgb_color background_theme_c();

// The menu label of a code ("Yellow", "Blue", ...), or null for other codes.
const char *theme_label(int code);
// The codes in menu order: Yellow, Blue, Red, Brown, YGreen, Green, Cyan, Purple, Grey.
inline constexpr int theme_codes[theme_count] = {THEME_YELLOW, THEME_BLUE,  THEME_RED,    THEME_BROWN, THEME_YGREEN,
                                                 THEME_GREEN,  THEME_CYAN,  THEME_PURPLE, THEME_GREY};
