// The font the painting fuzz targets measure and draw with.
#pragma once

#include "draw/brel_font.h"

inline const brel_font &font() {
  static const brel_font f(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  return f;
}
