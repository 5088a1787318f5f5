// The twelve hint buttons the server fills with context commands ("b" +
// number records); only the set ones show, stacked from the top.
#pragma once

#include "panels/brel_button.h"
#include "panels/button_records.h"
#include "text/brel_transparent_window.h"

class brel_hint_buttons : public brel_transparent_window {
 public:
  brel_hint_buttons(wxWindow *parent, brel_button_host &host);

  // A "b" + number record; the commands it sets are the server's own.
  void setup_button(const char *tag, const char *payload);
  void clear_buttons();
  // Connect and Quit, the client's own buttons while disconnected.
  void set_defaults();
  void flash();

  void set_visible(bool shown) override;
  void relayout() override;
  void theme_changed() override;

  // Buttons are numbered 1..12.
  brel_command_button *button(int number) const { return buttons_[number - 1]; }

 private:
  brel_command_button *buttons_[hint_button_count];
};
