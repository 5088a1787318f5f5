// The two-pixel frame of an ANSI display: white and grey while it follows new
// text, red while scrolling is locked, blinking white and black while flashed.
#pragma once

#include "support/animation.h"

class brel_bitmap;

// Paints the frame into the left width x height pixels of bitmap. flash is
// the display's animation (a running one blinks the frame).
void paint_display_border(brel_bitmap &bitmap, int width, int height, bool border, bool following,
                          animation_state &flash);
