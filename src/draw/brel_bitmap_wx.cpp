/*
 * Copies pixels between the drawing bitmap and wxWidgets, row by row through raw pixel access on
 * the way out and through the image's own buffers on the way in. An empty or invalid source
 * empties the target instead of leaving the old picture.
 */
#include "draw/brel_bitmap_wx.h"

#include <wx/rawbmp.h>

wxBitmap brel_bitmap_to_wx(const brel_bitmap &bitmap) {
  wxBitmap out;
  brel_bitmap_copy_to_wx(bitmap, out);
  return out;
}

void brel_bitmap_copy_to_wx(const brel_bitmap &bitmap, wxBitmap &target) {
  if (!bitmap.has_pixels()) {
    target = wxBitmap();
    return;
  }
  // A depth other than 24 also forces a new bitmap, since the loop below writes plain red, green
  // and blue.
  if (!target.IsOk() || target.GetWidth() != bitmap.width() || target.GetHeight() != bitmap.height() ||
      target.GetDepth() != 24)
    target = wxBitmap(bitmap.width(), bitmap.height(), 24);
  wxNativePixelData data(target);
  if (!data) {
    target = wxBitmap();
    return;
  }
  // Stays at the start of a line while p walks along it, so OffsetY moves straight down whatever
  // padding the rows have.
  wxNativePixelData::Iterator row(data);
  for (int y = 0; y < bitmap.height(); y++) {
    wxNativePixelData::Iterator p = row;
    const uint8_t *s = bitmap.data() + (size_t)y * bitmap.stride();
    for (int x = 0; x < bitmap.width(); x++, ++p, s += brel_bitmap::bytes_per_pixel) {
      p.Red() = s[brel_bitmap::red_offset];
      p.Green() = s[brel_bitmap::green_offset];
      p.Blue() = s[brel_bitmap::blue_offset];
    }
    row.OffsetY(data, 1);
  }
}

void brel_bitmap_from_wx_image(const wxImage &image, brel_bitmap &bitmap) {
  if (!image.IsOk()) {
    bitmap = brel_bitmap(0, 0);
    return;
  }
  bitmap.create_from_image(image.GetWidth(), image.GetHeight(), image.GetData(),
                           image.HasAlpha() ? image.GetAlpha() : nullptr);
}
