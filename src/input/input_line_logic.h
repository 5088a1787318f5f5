// Everything the input line does apart from being a toolkit window: key
// handling, the command histories, sending, password mode, paste and the wheel.
// brel_line_edit is the thin toolkit shell around it.
#pragma once

#include <string>

#include "config/sconfig.h"
#include "input/brel_command_target.h"
#include "input/command_history.h"
#include "input/input_keys.h"
#include "input/line_edit_control.h"

class input_line_logic {
 public:
  // The longest line sent in one go.
  static constexpr size_t max_sent_length = 4999;

  input_line_logic(line_edit_control &control, brel_command_target &target, SConfig &config);

  // True when the key goes on to the control for ordinary editing.
  bool on_key_down(const key_press &press);
  void on_key_up() { key_down_pending_ = false; }
  // rotation and delta as the toolkit reports them (positive is away from the user).
  void on_mouse_wheel(int rotation, int delta);

  void send_line();
  void history_up();
  void history_down();
  void history_store(const std::string &text);
  void switch_history(int list) { history_.switch_to(list); }
  void clear_input() { control_.clear(); }
  void manual_clipboard_paste();
  void paste_event();
  void print_history();

  void set_masked();
  void set_unmasked();
  bool is_unmasked() const { return !masked_; }
  // Keeps the caret where it is and selects nothing (a password must never be
  // selected: the toolkit calls it after mouse selection in password mode).
  void drop_selection();
  // The colours of the current mode (black on black while masked).
  void restore_colors() { control_.set_masked_colors(masked_); }

  const command_history &history() const { return history_; }

 private:
  key_context make_context(const key_press &press);
  // Keys with which the edit control would select text.
  static bool extends_selection(const key_press &press);
  // Runs a decision; true when the key goes on to the control.
  bool perform(const key_decision &decision);
  void copy_selection();
  void toggle_option(char_option option);
  void follow_if_locked();

  line_edit_control &control_;
  brel_command_target &target_;
  SConfig &config_;
  command_history history_;
  bool masked_ = false;
  bool key_down_pending_ = false;
  bool last_key_ctrl_ = false;
  int last_key_ = 0;
  int wheel_accumulator_ = 0;
};
