/*
 * Gives frames a common icon bundle and a window name made from their title. The constructor asks
 * icon_bundle() for the icons; the first request builds them from raw RGBA pixels, and later ones
 * reuse the same bundle.
 */
#include "app/brel_frame.h"

#include <cstring>
#include <wx/image.h>

#include "app/brel_icon.h"

namespace {

bool icon_loaded = false;

wxIconBundle &shared_icons() {
  static wxIconBundle icons;
  return icons;
}

void load_icon_vm32() {
  unsigned char rgba[brel_icon_size * brel_icon_size * 4];
  brel_icon_vm32_rgba(rgba);
  // wxImage takes ownership of malloc'ed planes.
  const int pixels = brel_icon_size * brel_icon_size;
  unsigned char *rgb = (unsigned char *)malloc(pixels * 3);
  unsigned char *alpha = (unsigned char *)malloc(pixels);
  // Splits interleaved RGBA into the two planes wxImage expects: pixel 2 takes bytes 8 to 10 for
  // colour and byte 11 for alpha.
  for (int i = 0; i < pixels; i++) {
    memcpy(rgb + 3 * i, rgba + 4 * i, 3);
    alpha[i] = rgba[4 * i + 3];
  }
  wxImage image(brel_icon_size, brel_icon_size, rgb, alpha);
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(image));
  shared_icons().AddIcon(icon);
  icon_loaded = true;
}

}  // namespace

const wxIconBundle &brel_frame::icon_bundle() {
  if (!icon_loaded) load_icon_vm32();
  return shared_icons();
}

brel_frame::brel_frame(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &position,
                       const wxSize &size, long style)
    : wxFrame(parent, id, title, position, size, style) {
  SetName(wxString("brel frame ") + title);
  SetIcons(icon_bundle());
}
