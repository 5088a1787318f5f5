// A function-key button: its key name ("F1") and, while armed, a two-line
// label; a click sends its alias ("f01") while logged in.
#pragma once

#include <string>

#include "panels/brel_image_button.h"
#include "panels/fkey_pictures.h"

class brel_fkey_button : public brel_image_button {
 public:
  // number 1..8, also the window id. Starts reset.
  brel_fkey_button(wxWindow *parent, int number, brel_button_host &host);

  // text null means none: an empty label.
  void set_text(const char *text, bool armed);
  void reset() { set_text(nullptr, false); }
  // Keeps the broken label; only the looks change.
  void set_armed(bool armed);
  void build_images();

  int number() const { return number_; }
  const std::string &label() const { return label_; }
  const std::string &alias() const { return alias_; }
  const std::string &key_name() const { return key_name_; }
  const fkey_label_lines &lines() const { return lines_; }
  bool armed() const { return armed_; }

  void layout_changed(bool back_buffer_recreated) override;

 protected:
  void clicked() override;

 private:
  void break_label();

  int number_;
  std::string label_;
  std::string alias_;
  std::string key_name_;
  fkey_label_lines lines_;
  bool armed_ = false;
};
