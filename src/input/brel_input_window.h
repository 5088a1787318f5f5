// The input panel at the bottom of the main window: a framed panel holding the
// input line. It can flash its frame to draw the player's eye, and it holds
// the find field that searches a text display's scrollback.
#pragma once

#include <memory>
#include <wx/weakref.h>

#include "input/brel_line_edit.h"
#include "text/brel_embedded_window.h"

class brel_ansi_display;
class brel_find_field;
class brel_scrollback_find;

class brel_input_window : public brel_embedded_window {
 public:
  // The window is named after name with " input window" appended.
  brel_input_window(wxWindow *parent, const wxString &name, brel_command_target &target,
                    SConfig &config = SConfig::instance());
  ~brel_input_window() override;

  brel_line_edit *line_edit() { return line_edit_; }

  void layout_changed(bool back_buffer_recreated) override;
  void render(brel_bitmap &bitmap) override;
  bool animation_callback(int elapsed_ms) override;
  // Restarts the frame flash (16 steps of 200 ms).
  void flash_input_window();

  // --- The find field ---
  // Opens the field over display (again: the field takes the keyboard).
  void open_find(brel_ansi_display *display);
  // Closes it; the display returns to its newest text; the input line takes the keyboard.
  void close_find();
  bool find_open() const;
  brel_find_field *find_field() const { return find_field_; }
  // "3 of 17", "not found" or empty.
  std::string find_status() const;
  // Counts text that arrived meanwhile (every tick); a display that went away closes the field.
  void find_tick();

 private:
  void run_find_action(int action);

  brel_line_edit *line_edit_;
  brel_find_field *find_field_ = nullptr;
  wxWeakRef<brel_ansi_display> find_display_;
  std::unique_ptr<brel_scrollback_find> find_;
};
