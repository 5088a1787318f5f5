// The eleven movement buttons: enabled by the server's dirs record, lit for
// the exits of the room, always visible (disabled ones in their grey look).
#pragma once

#include "panels/brel_button.h"
#include "panels/button_layout.h"
#include "text/brel_transparent_window.h"

class brel_direction_buttons : public brel_transparent_window {
 public:
  // The buttons are children of parent, which destroys them.
  brel_direction_buttons(wxWindow *parent, brel_button_host &host);

  // Labels and commands; every button starts disabled, Out lit.
  void label_buttons();
  void enable_all();
  void disable_all();
  // Lights the buttons whose exit bit is in mask; Out stays as it is.
  void set_exits(int mask);
  int width() const { return direction_panel_width; }
  int height() const { return direction_panel_height; }

  void set_visible(bool shown) override;
  void relayout() override;
  void theme_changed() override;

  brel_command_button *button(int index) const { return buttons_[index]; }

 private:
  brel_command_button *buttons_[direction_button_count];
};
