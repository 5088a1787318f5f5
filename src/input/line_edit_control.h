// The editable text control under the input line, as the line's logic sees it.
// The toolkit control implements it; tests use a plain string model. Positions
// count characters (not bytes), the way the caret moves.
#pragma once

#include <string>

class line_edit_control {
 public:
  virtual ~line_edit_control() = default;

  // The whole text in UTF-8.
  virtual std::string get_text() = 0;
  // Replaces the whole text; the caret goes to the end, nothing stays selected.
  virtual void set_text(const std::string &text) = 0;
  virtual void clear() = 0;
  virtual long get_caret() = 0;
  // Moves the caret and drops any selection.
  virtual void set_caret(long position) = 0;
  // The position after the last character.
  virtual long get_last_position() = 0;
  // from == to when nothing is selected.
  virtual void get_selection(long *from, long *to) = 0;
  virtual void set_selection(long from, long to) = 0;
  // Inserts text at the caret, or replaces the selection with it.
  virtual void write_text(const std::string &text) = 0;
  // Password mode: background, text and the default style all black.
  virtual void set_masked_colors(bool masked) = 0;

  virtual void set_clipboard_text(const std::string &text) = 0;
  // False when the clipboard holds no text.
  virtual bool get_clipboard_text(std::string *text) = 0;
};
