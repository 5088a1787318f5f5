// Moving pictures between a brel_bitmap and the toolkit.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include "draw/brel_bitmap.h"

// The bitmap as an opaque toolkit bitmap (for painting a back buffer).
wxBitmap brel_bitmap_to_wx(const brel_bitmap &bitmap);
// Copies the pixels into target, which is only recreated when its size
// differs: a window painting many times a second keeps one toolkit bitmap.
void brel_bitmap_copy_to_wx(const brel_bitmap &bitmap, wxBitmap &target);
// Replaces bitmap with a decoded image, keeping its alpha (opaque without one).
void brel_bitmap_from_wx_image(const wxImage &image, brel_bitmap &bitmap);
