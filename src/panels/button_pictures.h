// The pictures of the program-drawn buttons: five looks per button painted in
// the colours of the current button theme, and the choice of the look that
// fits a button's state. Display-free, so tests paint and probe them.
#pragma once

#include <string_view>

#include "draw/brel_bitmap.h"
#include "support/animation.h"

class brel_font;

// The five looks of an image button.
enum button_picture : int {
  PICTURE_NORMAL = 0,
  PICTURE_NORMAL_HOVER,
  PICTURE_PRESSED,
  PICTURE_PRESSED_HOVER,
  PICTURE_DISABLED,
  BUTTON_PICTURE_COUNT,
};

// Image states of a button.
enum : int {
  IMAGE_STATE_NORMAL = 0,
  IMAGE_STATE_PRESSED = 1,  // for a toggle button: on
  IMAGE_STATE_DISABLED = 2,
};

enum bevel_mode : int { BEVEL_NONE = 0, BEVEL_RAISED = 1, BEVEL_SUNKEN = 2 };

struct brel_button_pictures {
  brel_bitmap picture[BUTTON_PICTURE_COUNT];
  // Set once a hover look has been given; without one the plain looks show under the mouse.
  bool has_hover_images = false;
};

// Light top-left and dark bottom-right lines (raised) or the other way round (sunken).
void DrawBevel(brel_bitmap &bitmap, int width, int height, rgb_color color, int mode);
// Fills the bitmap with the face colour, then the bevel.
void paint_face(brel_bitmap &bitmap, rgb_color face, int mode);
// A one-pixel frame with black corner pixels.
void DrawButtonFrame(brel_bitmap &bitmap, rgb_color color, int width, int height);
// The number of leading characters of text (at most 254) no wider than
// width - 2 in the font; at least 1.
int fit_length(const brel_font &font, std::string_view text, int width);
// The longest fitting prefix of text, centred in the bitmap.
void draw_label(brel_bitmap &bitmap, const brel_font &font, std::string_view text, rgb_color color);

// The five looks of a labelled button (push or toggle, lit or dim) at
// width x height in the current button theme.
void build_button_pictures(brel_button_pictures &pictures, int width, int height, const brel_font &font,
                           std::string_view label, bool lit, bool toggle_mode);

// Which look a button in this state shows.
button_picture pick_button_picture(int image_state, bool hover, bool has_hover_images);

// Paints the button's look into target, then, while the flash runs, the frame
// in white (odd remaining steps) or black (even).
void render_image_button(brel_bitmap &target, const brel_button_pictures &pictures, int image_state, bool hover,
                         const animation_state &flash);
