// Reading a text control's lines by position: the hit test of a pointer
// position and the plain text of a selection.
#pragma once

#include <string>

#include "text/brel_textctrl_model.h"

// The characters of one display line, its chunks joined.
std::string textctrl_line_text(const brel_textctrl_model &model, int line);

// The display line and the character offset in it under client point (x, y).
void translate_xy_to_line_and_offset(const brel_textctrl_model &model, int x, int y, int *line, int *offset);

// The selected characters (both ends included), "\r\n" after every line that
// a newline ended; a wrapped paragraph comes out as one line. False, with
// text untouched, when a selected line does not exist.
bool textctrl_selection_text(const brel_textctrl_model &model, const brel_text_selection &selection,
                             std::string *text);
