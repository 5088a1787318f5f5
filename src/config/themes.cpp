/*
 * Fills a single registry with the colour themes from two constant tables and keeps one button
 * theme and one background theme as the current ones. build_themes has to run before a switch:
 * until then the registry's pointers are null, a switch leaves no current theme, and the colour
 * functions answer black. A switch turns a theme code into a registry index and moves the current
 * pointer; the colour functions then read through that pointer. Buttons and background are chosen
 * separately, so they can come from different themes.
 */
#include "config/themes.h"

#include "support/debug_log.h"

namespace {

// Registry order, the order the themes are built in.
enum registry_index : int {
  // These values are the row numbers of background_table and the column numbers of button_table.
  // Adding or moving a theme means changing both tables and registry_index_of in step, or themes
  // get each other's colours.
  REG_RED,
  REG_BROWN,
  REG_YELLOW,
  REG_YGREEN,
  REG_GREEN,
  REG_CYAN,
  REG_BLUE,
  REG_PURPLE,
  REG_GREY,
};

// Background themes in registry order: A, B, C.
const brel_background_theme background_table[theme_count] = {
    {{80, 0, 0}, {56, 0, 0}, {32, 0, 0}},  // Red
    {{80, 32, 16}, {56, 24, 16}, {32, 16, 8}},  // Brown
    {{80, 80, 0}, {56, 56, 0}, {32, 32, 0}},  // Yellow
    {{48, 80, 0}, {32, 56, 0}, {16, 32, 0}},  // YGreen
    {{0, 80, 0}, {0, 48, 0}, {0, 32, 0}},  // Green
    {{0, 56, 80}, {0, 40, 64}, {0, 24, 48}},  // Cyan
    {{0, 0, 96}, {0, 0, 64}, {0, 0, 32}},  // Blue
    {{80, 0, 80}, {56, 0, 56}, {32, 0, 32}},  // Purple
    {{64, 64, 64}, {32, 32, 32}, {16, 16, 16}},  // Grey
};

// Button themes: one row per colour index, one column per theme in registry order.
const rgb_color button_table[button_theme_colors][theme_count] = {
    {{192, 0, 0}, {160, 96, 64}, {192, 192, 0}, {144, 192, 0}, {0, 192, 0}, {48, 144, 192}, {48, 48, 192}, {192, 96, 192}, {192, 192, 192}},  // 0
    {{192, 0, 0}, {160, 96, 64}, {192, 192, 0}, {144, 192, 0}, {0, 192, 0}, {48, 144, 192}, {48, 48, 192}, {192, 96, 192}, {192, 192, 192}},  // 1
    {{255, 192, 0}, {160, 96, 64}, {255, 255, 0}, {192, 255, 0}, {128, 255, 128}, {64, 192, 255}, {64, 64, 255}, {255, 192, 255}, {192, 192, 192}},  // 2
    {{80, 0, 0}, {80, 48, 32}, {96, 96, 96}, {72, 96, 0}, {0, 80, 0}, {0, 64, 80}, {0, 0, 80}, {80, 0, 80}, {80, 80, 80}},  // 3
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}},  // 4
    {{96, 96, 96}, {96, 96, 96}, {192, 192, 0}, {144, 192, 0}, {48, 96, 48}, {48, 144, 192}, {48, 48, 192}, {96, 48, 96}, {128, 128, 128}},  // 5
    {{64, 0, 0}, {64, 48, 32}, {64, 64, 64}, {48, 64, 0}, {0, 64, 0}, {0, 48, 64}, {0, 0, 64}, {64, 0, 64}, {64, 64, 64}},  // 6
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}},  // 7
    {{128, 96, 0}, {128, 96, 64}, {192, 192, 0}, {144, 192, 0}, {0, 128, 0}, {32, 96, 128}, {32, 32, 128}, {128, 64, 128}, {96, 96, 96}},  // 8
    {{48, 0, 0}, {48, 32, 16}, {48, 48, 48}, {32, 48, 0}, {0, 48, 0}, {0, 32, 48}, {0, 0, 48}, {48, 0, 48}, {48, 48, 48}},  // 9
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}},  // 10
    {{128, 128, 128}, {128, 128, 128}, {255, 255, 0}, {192, 255, 0}, {64, 128, 64}, {64, 192, 255}, {64, 64, 255}, {128, 64, 128}, {128, 128, 128}},  // 11
    {{64, 0, 0}, {64, 48, 32}, {64, 64, 64}, {48, 64, 0}, {0, 64, 0}, {0, 48, 64}, {0, 0, 64}, {64, 0, 64}, {64, 64, 64}},  // 12
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}},  // 13
    {{64, 64, 64}, {64, 64, 64}, {128, 128, 0}, {96, 128, 0}, {32, 64, 32}, {0, 96, 128}, {0, 0, 128}, {64, 32, 64}, {64, 64, 64}},  // 14
    {{48, 0, 0}, {48, 32, 16}, {48, 48, 48}, {32, 48, 0}, {0, 48, 0}, {0, 32, 48}, {0, 0, 48}, {48, 0, 48}, {32, 32, 32}},  // 15
    {{192, 192, 192}, {192, 192, 192}, {192, 192, 192}, {192, 192, 192}, {192, 192, 192}, {192, 192, 192}, {192, 192, 192}, {192, 192, 192}, {192, 192, 192}},  // 16
    {{128, 128, 128}, {128, 128, 128}, {255, 255, 0}, {192, 255, 0}, {64, 128, 64}, {0, 192, 255}, {0, 0, 255}, {128, 64, 128}, {128, 128, 128}},  // 17
    {{48, 0, 0}, {48, 32, 16}, {48, 48, 48}, {32, 48, 0}, {0, 48, 0}, {0, 32, 48}, {0, 0, 48}, {48, 0, 48}, {48, 48, 48}},  // 18
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}},  // 19
    {{96, 96, 96}, {96, 96, 96}, {192, 192, 0}, {144, 192, 0}, {48, 96, 48}, {0, 144, 192}, {0, 0, 192}, {96, 48, 96}, {96, 96, 96}},  // 20
    {{32, 0, 0}, {32, 24, 16}, {32, 32, 32}, {16, 32, 0}, {0, 32, 0}, {0, 24, 32}, {0, 0, 32}, {32, 0, 32}, {32, 32, 32}},  // 21
    {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255}},  // 22
    {{48, 48, 48}, {48, 48, 48}, {96, 96, 48}, {72, 96, 48}, {24, 48, 24}, {24, 72, 96}, {24, 24, 96}, {48, 24, 48}, {64, 64, 64}},  // 23
    {{32, 0, 0}, {32, 24, 16}, {32, 32, 32}, {16, 32, 0}, {0, 32, 0}, {0, 24, 32}, {0, 0, 32}, {32, 0, 32}, {32, 32, 32}},  // 24
    {{96, 96, 96}, {96, 96, 96}, {96, 96, 96}, {96, 96, 96}, {96, 96, 96}, {96, 96, 96}, {96, 96, 96}, {96, 96, 96}, {96, 96, 96}},  // 25
};

// The storage arrays hold the colours and the pointers lead into them. Copying a filled registry
// would leave the copy's pointers aimed at the source, so just a blank one, with null pointers, is
// ever assigned.
struct theme_registry {
  brel_button_theme button_storage[theme_count];
  brel_background_theme background_storage[theme_count];
  // Empty until build_themes.
  const brel_button_theme *button[theme_count] = {};
  const brel_background_theme *background[theme_count] = {};
  // Null until the first switch after build_themes, which the colour functions answer with black.
  const brel_button_theme *current_button = nullptr;
  const brel_background_theme *current_background = nullptr;
};

theme_registry &registry() {
  static theme_registry r;
  return r;
}

// Translates a theme code, as kept in the configuration, into a registry index. The two numberings
// are independent, so a code must not be used as an index directly.
int registry_index_of(int code) {
  switch (code) {
    case THEME_YELLOW: return REG_YELLOW;
    case THEME_RED: return REG_RED;
    case THEME_BROWN: return REG_BROWN;
    case THEME_YGREEN: return REG_YGREEN;
    case THEME_GREEN: return REG_GREEN;
    case THEME_CYAN: return REG_CYAN;
    case THEME_PURPLE: return REG_PURPLE;
    case THEME_GREY: return REG_GREY;
    // Blue and every unknown code end here, so the result is a valid index whatever number the
    // configuration holds.
    default: return REG_BLUE;
  }
}

}  // namespace

void build_themes() {
  theme_registry &r = registry();
  // The Blue pointer serves as the sign that the registry is filled. A second call returns here
  // and leaves the current themes as they are.
  if (r.button[REG_BLUE]) return;
  for (int t = 0; t < theme_count; t++) {
    brel_button_theme &theme = r.button_storage[t];
    // The table is laid out by colour and then by theme, so this gathers one column into one
    // theme. For Blue, t is 6, and color[4] comes from row 4, column 6: {255, 255, 0}, where the
    // other themes have white.
    for (int i = 0; i < button_theme_colors; i++) theme.color[i] = button_table[i][t];
    r.button[t] = &theme;
  }
  for (int t = 0; t < theme_count; t++) {
    // This table already has one row per theme and is copied whole. Row 4, Green, gives a = {0,
    // 80, 0}, b = {0, 48, 0} and c = {0, 32, 0}.
    r.background_storage[t] = background_table[t];
    r.background[t] = &r.background_storage[t];
  }
}

// Puts back the state before build_themes, current pointers included, so that build_themes fills
// the registry again.
void forget_themes_for_tests() { registry() = theme_registry(); }

// Code that holds a pointer from current_button_theme keeps seeing the earlier theme after a
// switch and has to ask again.
void switch_button_theme(int current_theme) {
  theme_registry &r = registry();
  r.current_button = nullptr;
  const brel_button_theme *theme = r.button[registry_index_of(current_theme)];
  // The index is always valid, so a null here means build_themes has not run. The Blue entry is
  // then null as well, and the current theme stays null until a switch is made after building.
  if (!theme) {
    theme = r.button[REG_BLUE];
    if (get_debug_level() > 1) debug_print("Error in switch_button_theme() - null theme for index %d.\n", current_theme);
  }
  r.current_button = theme;
}

// Works as switch_button_theme does but on the background pointer alone; an unknown code gives the
// Blue background.
void switch_background_theme(int current_background_theme) {
  theme_registry &r = registry();
  r.current_background = nullptr;
  const brel_background_theme *theme = r.background[registry_index_of(current_background_theme)];
  if (!theme) {
    theme = r.background[REG_BLUE];
    if (get_debug_level() > 1)
      debug_print("Error in switch_background_theme() - null theme for index %d.\n", current_background_theme);
  }
  r.current_background = theme;
}

// The two switches share no state beyond the registry, so their order does not matter, and either
// can be called alone to change one half.
void switch_themes(int current_theme, int current_background_theme) {
  switch_background_theme(current_background_theme);
  switch_button_theme(current_theme);
}

// Null until a switch has been made on a built registry. Unlike the colour functions below, this
// and the next one leave that test to the caller.
const brel_button_theme *current_button_theme() { return registry().current_button; }
const brel_background_theme *current_background_theme() { return registry().current_background; }

rgb_color button_theme_color(int index) {
  const brel_button_theme *theme = registry().current_button;
  // An index outside 0 to button_theme_colors - 1 gives black rather than a read past the array.
  // With Red current, index 2 gives {255, 192, 0}.
  if (!theme || index < 0 || index >= button_theme_colors) return color_black;
  return theme->color[index];
}

// The first of the three background colours, which in each theme of the table is the brightest; b
// and c get darker. For Cyan they are {0, 56, 80}, {0, 40, 64} and {0, 24, 48}.
rgb_color background_theme_a() {
  const brel_background_theme *theme = registry().current_background;
  return theme ? theme->a : color_black;
}

rgb_color background_theme_b() {
  const brel_background_theme *theme = registry().current_background;
  return theme ? theme->b : color_black;
}

rgb_color background_theme_c() {
  const brel_background_theme *theme = registry().current_background;
  return theme ? theme->c : color_black;
}

// An unknown code gives null here, while registry_index_of treats it as Blue. A caller must test
// the result before using it as text, and can use the null to tell that a code names no theme.
const char *theme_label(int code) {
  switch (code) {
    case THEME_YELLOW: return "Yellow";
    case THEME_BLUE: return "Blue";
    case THEME_RED: return "Red";
    case THEME_BROWN: return "Brown";
    case THEME_YGREEN: return "YGreen";
    case THEME_GREEN: return "Green";
    case THEME_CYAN: return "Cyan";
    case THEME_PURPLE: return "Purple";
    case THEME_GREY: return "Grey";
    default: return nullptr;
  }
}
