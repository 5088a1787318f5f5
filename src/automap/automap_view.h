// The two pictures on screen: the renderer's square view of the map (the map
// picture at its current slide, the player's diamond, the zoom frame and the
// compass) and the display around it (title strip and frame).
#pragma once

#include "draw/brel_bitmap.h"

class brel_automap_model;
class brel_font;

struct automap_view_options {
  bool connected = false;
  bool compass_shown = false;
  int hovered = 0;                          // compass direction under the mouse
  const brel_font *label_font = nullptr;    // compass labels (the main font)
};

// Paints the renderer's view into view (its size is the model's view size).
void render_automap_view(brel_bitmap &view, const brel_automap_model &model, const brel_bitmap &picture,
                         const automap_view_options &options);

struct automap_title_options {
  bool connected = false;
  bool combat = false;
  const char *area_name = "";
  rgb_color frame = color_white;           // the button theme's automap frame colour
  bool flashing = false;                   // a panel flash is running
  bool flash_white = false;                // ... and shows its white step
  const brel_font *font = nullptr;         // the panel font
};

// Paints the display (W by H, the renderer sits at (1, 22) inside): title
// strip, frame and the separator under the title.
void render_automap_display(brel_bitmap &bitmap, const automap_title_options &options);
