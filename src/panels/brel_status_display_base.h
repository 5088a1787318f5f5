// The base of the status panels: an embedded window that draws the panel
// border on a chosen set of sides and paints with the panel font.
#pragma once

#include "draw/brel_font.h"
#include "text/brel_embedded_window.h"

class brel_status_display_base : public brel_embedded_window {
 public:
  static constexpr int all_border_sides = BORDER_TOP | BORDER_RIGHT | BORDER_BOTTOM | BORDER_LEFT;

  brel_status_display_base(wxWindow *parent, const wxString &name);

  int border_sides() const { return border_sides_; }
  void set_border_sides(int sides) { border_sides_ = sides; }
  // The panel font (a fallback before the program fonts exist); set_font
  // changes it and lays the panel out again.
  const brel_font &font() const;
  void set_font(const brel_font *font);
  // Sets the tooltip only when it changes; an empty text removes it.
  void show_tooltip(const char *text);

 private:
  int border_sides_ = all_border_sides;
  const brel_font *font_ = nullptr;
};
