// The status bar's own pictures, drawn by tools/make_status_icons.py and
// embedded as bytes: the lock icon and the five status icons, each as colour
// bytes (red, green, blue per pixel, row by row) and alpha bytes.
#pragma once

#include "panels/brel_status_bar_paint.h"

extern const unsigned char brel_lock_icon_rgb[lock_icon_size * lock_icon_size * 3];
extern const unsigned char brel_lock_icon_alpha[lock_icon_size * lock_icon_size];
extern const unsigned char *const brel_status_icon_rgb[status_bar_model::icon_count];
extern const unsigned char *const brel_status_icon_alpha[status_bar_model::icon_count];

// Decodes the pictures into bitmaps (start-up does this once; later calls
// change nothing).
void load_status_icons();
// The decoded pictures; all null before load_status_icons.
const status_bar_images &status_icon_images();
