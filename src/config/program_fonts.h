// The three program-wide glyph fonts. They are created once and changed in
// place afterwards, so every panel holding a pointer draws with the change on
// its next repaint.
//   main font:   the text displays and the automap compass labels
//   button font: the key names of the function-key buttons
//   panel font:  every other panel text; always 2 points larger than the button font
#pragma once

#include "draw/brel_font.h"

inline constexpr int default_main_font_size = 9;
inline constexpr int default_button_font_size = 6;
inline constexpr int panel_font_size_increase = 2;

// Creates the fonts (main at main_font_size, fixed-pitch modern family; button
// 6 and panel 9 points, teletype family). Later calls change nothing.
void create_program_fonts(int main_font_size = default_main_font_size);

// Null before create_program_fonts.
brel_font *get_main_font();
brel_font *get_button_font();
brel_font *get_panel_font();

// The main font takes description at size; without one it keeps its face and
// only takes the size.
void set_main_font(const brel_font_description *description, int size);
// The button font takes description at button_size, the panel font the same
// description at button_size + 2; without one only the sizes change.
void set_button_fonts(const brel_font_description *description, int button_size);

// Both of the above from saved description strings; an empty or unreadable
// description keeps the face. Creates the fonts first when needed.
void apply_program_fonts(const char *main_description, int main_size, const char *button_description,
                         int button_size);
