// The main window's background: a computed pattern (mazes or bubbles in the
// background theme's colours) in a bitmap kept between paints, and the logo
// with the web site's name in the corner the layout leaves free. No display:
// the frame copies the finished picture to the screen.
#pragma once

#include <memory>
#include <string>

#include "app/panel_layout.h"
#include "draw/brel_bitmap.h"

class brel_font;

enum background_style { bg_none = 0, bg_solid = 1, bg_maze1 = 2, bg_maze2 = 3, bg_bubbles = 4, bg_maze3 = 5 };

struct background_colors {
  rgb_color a, b, c;
};

// Draws style's pattern over the whole bitmap; any unknown style draws Maze2.
// Every row is reseeded, so a row looks the same each time it is drawn.
void draw_background_pattern(brel_bitmap &bitmap, int style, const background_colors &colors);

// The game's logo, 192 by 43, drawn from the pixel font.
constexpr int logo_width = 192;
constexpr int logo_height = 43;
void draw_logo(brel_bitmap &logo);

class mw_background {
 public:
  // Redraws the pattern when forced, when there is none, when the client
  // area outgrew it or when style or theme changed. Its size comes from the
  // client area alone (rounded down to 256, plus 256), so a forced rebuild at
  // the same size never grows it. true when redrawn.
  bool rebuild(int client_width, int client_height, int style, int theme, const background_colors &colors,
               bool force);
  const brel_bitmap *bitmap() const { return bitmap_.has_pixels() ? &bitmap_ : nullptr; }

 private:
  brel_bitmap bitmap_{0, 0};
  int style_ = -1;
  int theme_ = -1;
};

// Where the logo, its caption and the clickable rectangle go for a layout
// (0 Embedded, 1 Left Top, 2 Left Bottom) in a client area of width by height.
struct logo_placement {
  int logo_x = 0, logo_y = 0;
  int caption_x = 0, caption_y = 0;
  layout_rect rect;
};
logo_placement place_logo(int layout, int width, int height, int caption_width, int caption_height);
// Only the press of the left button inside the rectangle opens the site, so
// dragging over the logo opens it once, not once per motion event.
bool logo_click(const logo_placement &placement, bool left_press, int x, int y);

// The whole client area: pattern, logo and caption (white on black,
// underlined by the font). Returns where the logo went.
logo_placement paint_mw_background(brel_bitmap &target, const brel_bitmap *pattern, const brel_bitmap &logo,
                                   const brel_font &caption_font, const std::string &caption, int layout);
