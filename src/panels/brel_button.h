// A labelled image button whose looks are painted from the label in the
// current button theme, and the command button that sends a fixed command.
#pragma once

#include <string>

#include "panels/brel_image_button.h"

class brel_button : public brel_image_button {
 public:
  brel_button(wxWindow *parent, wxWindowID id, brel_button_host &host);

  // At most 400 characters; null counts as empty. Rebuilds the looks.
  void set_label(const char *label);
  const std::string &label() const { return label_; }
  // Dim buttons use the unlit faces. Rebuilds the looks.
  void set_lit(bool lit);
  bool lit() const { return lit_; }
  // Paints all five looks (theme, font, label or size changed).
  virtual void build_images();

  void layout_changed(bool back_buffer_recreated) override;

 private:
  std::string label_;
  bool lit_ = true;
};

class brel_command_button : public brel_button {
 public:
  // Starts disabled with an empty label.
  brel_command_button(wxWindow *parent, wxWindowID id, brel_button_host &host);

  // command null means none. origin says whose command it is: a server's
  // command never runs the client's own commands.
  void setup(const char *label, const char *command, bool enabled,
             command_origin origin = command_origin::player);
  void clear() { setup("", nullptr, false); }
  const std::string &command() const { return command_; }
  command_origin origin() const { return origin_; }

 protected:
  // Sends the command with echo unless disabled, then hands the focus back.
  void clicked() override;

 private:
  std::string command_;
  command_origin origin_ = command_origin::player;
};
