// The function-key button's label broken into two lines for its width, and its
// five looks: the key name in the button font and, while armed, the label.
#pragma once

#include <string>
#include <string_view>

#include "panels/button_pictures.h"

struct fkey_label_lines {
  std::string first;
  std::string second;
};

// Breaks label for a button width in font: the first line after a whole word
// where one fits, the second line from the next word on.
fkey_label_lines break_fkey_label(const brel_font &font, std::string_view label, int width);

void build_fkey_pictures(brel_button_pictures &pictures, int width, int height, const brel_font &button_font,
                         const brel_font &panel_font, std::string_view key_name, const fkey_label_lines &lines,
                         bool armed);
