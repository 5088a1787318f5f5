// The eight function-key buttons along the bottom row ("bf" + number records).
#pragma once

#include "panels/brel_fkey_button.h"
#include "panels/button_records.h"
#include "text/brel_transparent_window.h"

class brel_fkey_manager : public brel_transparent_window {
 public:
  brel_fkey_manager(wxWindow *parent, brel_button_host &host);

  void setup_button(const char *tag, const char *payload);
  // Armed while logged in.
  void set_connected(bool connected);
  int width_for_height(int height) const;

  void set_visible(bool shown) override;
  void relayout() override;
  void theme_changed() override;

  // Buttons are numbered 1..8.
  brel_fkey_button *button(int number) const { return buttons_[number - 1]; }

 private:
  brel_fkey_button *buttons_[fkey_button_count];
};
