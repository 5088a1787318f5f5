// A line edit control as a plain string with a caret and a selection, counting
// positions in characters like the toolkit control.
#pragma once

#include <string>

#include "input/input_text.h"
#include "input/line_edit_control.h"

class fake_line_edit : public line_edit_control {
 public:
  std::string text;
  long caret = 0;
  long selection_from = 0;
  long selection_to = 0;
  bool masked_colors = false;
  std::string clipboard;
  bool clipboard_has_text = true;

  // What the player sees: the text, or nothing while the colours hide it.
  std::string visible_text() const { return masked_colors ? std::string() : text; }
  // Types text at the caret, as the control does with keys passed on to it.
  void type(const std::string &typed) { write_text(typed); }

  std::string get_text() override { return text; }
  void set_text(const std::string &value) override {
    text = value;
    set_caret(utf8_length(text));
  }
  void clear() override { set_text(""); }
  long get_caret() override { return caret; }
  void set_caret(long position) override { caret = selection_from = selection_to = position; }
  long get_last_position() override { return utf8_length(text); }
  void get_selection(long *from, long *to) override {
    *from = selection_from;
    *to = selection_to;
  }
  void set_selection(long from, long to) override {
    selection_from = from;
    selection_to = to;
    caret = to;
  }
  void write_text(const std::string &value) override {
    long last = utf8_length(text);
    text = utf8_slice(text, 0, selection_from) + value + utf8_slice(text, selection_to, last);
    set_caret(selection_from + utf8_length(value));
  }
  void set_masked_colors(bool masked) override { masked_colors = masked; }
  void set_clipboard_text(const std::string &value) override { clipboard = value; }
  bool get_clipboard_text(std::string *value) override {
    if (!clipboard_has_text) return false;
    *value = clipboard;
    return true;
  }
};
