// What identifies a glyph font: the attributes a toolkit font is built from.
#pragma once

#include <string>

enum brel_font_family {
  brel_font_family_default,
  brel_font_family_decorative,
  brel_font_family_roman,
  brel_font_family_script,
  brel_font_family_swiss,
  brel_font_family_modern,    // fixed pitch
  brel_font_family_teletype,  // fixed pitch
};

enum brel_font_style {
  brel_font_style_normal,
  brel_font_style_italic,
  brel_font_style_slant,
};

enum brel_font_weight {
  brel_font_weight_normal,
  brel_font_weight_light,
  brel_font_weight_bold,
};

struct brel_font_description {
  int point_size = 9;
  brel_font_family family = brel_font_family_default;
  brel_font_style style = brel_font_style_normal;
  brel_font_weight weight = brel_font_weight_normal;
  bool underline = false;
  std::string face_name;  // empty: the family's default face
  int encoding = 0;       // 0: the system default
  // The toolkit's own description string when the font came from one (a font
  // dialog or a saved setting); it carries details the fields above cannot.
  std::string native;

  bool operator==(const brel_font_description &) const = default;
};
