// The input panel at the bottom of the main window: a framed panel holding the
// input line. It can flash its frame to draw the player's eye.
#pragma once

#include "input/brel_line_edit.h"
#include "text/brel_embedded_window.h"

class brel_input_window : public brel_embedded_window {
 public:
  // The window is named after name with " input window" appended.
  brel_input_window(wxWindow *parent, const wxString &name, brel_command_target &target,
                    SConfig &config = SConfig::instance());

  brel_line_edit *line_edit() { return line_edit_; }

  void layout_changed(bool back_buffer_recreated) override;
  void render(brel_bitmap &bitmap) override;
  bool animation_callback(int elapsed_ms) override;
  // Restarts the frame flash (16 steps of 200 ms).
  void flash_input_window();

 private:
  brel_line_edit *line_edit_;
};
