// The input line: the toolkit's multi-line edit control with the program's key
// handling. Everything it decides lives in input_line_logic; this class only
// translates toolkit events and gives the logic access to the control.
#pragma once

#include <wx/textctrl.h>

#include "input/input_line_logic.h"
#include "input/line_edit_control.h"

class brel_line_edit : public wxTextCtrl, public line_edit_control {
 public:
  brel_line_edit(wxWindow *parent, brel_command_target &target, SConfig &config = SConfig::instance());

  void send_line() { logic_.send_line(); }
  void history_up() { logic_.history_up(); }
  void history_down() { logic_.history_down(); }
  void history_store(const char *text) { logic_.history_store(text ? text : ""); }
  void switch_history(int list) { logic_.switch_history(list); }
  void clear_input() { logic_.clear_input(); }
  void manual_clipboard_paste() { logic_.manual_clipboard_paste(); }
  void set_masked() { logic_.set_masked(); }
  void set_unmasked() { logic_.set_unmasked(); }
  bool is_unmasked() const { return logic_.is_unmasked(); }
  void print_history() { logic_.print_history(); }
  void set_font(const wxFont &font);

  input_line_logic &logic() { return logic_; }

  // The toolkit key event as the logic's key press.
  static key_press translate_key(const wxKeyEvent &event);

  // line_edit_control
  std::string get_text() override;
  void set_text(const std::string &text) override;
  void clear() override;
  long get_caret() override;
  void set_caret(long position) override;
  long get_last_position() override;
  void get_selection(long *from, long *to) override;
  void set_selection(long from, long to) override;
  void write_text(const std::string &text) override;
  void set_masked_colors(bool masked) override;
  void set_clipboard_text(const std::string &text) override;
  bool get_clipboard_text(std::string *text) override;

 private:
  void on_key_down(wxKeyEvent &event);
  void on_key_up(wxKeyEvent &event);
  void on_kill_focus(wxFocusEvent &event);
  void on_mouse_wheel(wxMouseEvent &event);
  void pasteEvent(wxClipboardTextEvent &event);
  void on_copy_or_cut(wxClipboardTextEvent &event);
  void on_selecting_mouse(wxMouseEvent &event);
  void on_left_up(wxMouseEvent &event);

  input_line_logic logic_;

  wxDECLARE_EVENT_TABLE();
};
