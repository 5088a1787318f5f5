// The find field in the input panel: a one-line edit whose keys step through
// the matches instead of sending anything. The input window owns it and runs
// the search.
#pragma once

#include <functional>
#include <string>
#include <wx/textctrl.h>

#include "input/find_field_keys.h"

class brel_find_field : public wxTextCtrl {
 public:
  explicit brel_find_field(wxWindow *parent);

  // The typed pattern changed (8-bit, as the scrollback stores text).
  std::function<void(const std::string &)> on_pattern;
  // Enter, Shift+Enter, Escape and the like.
  std::function<void(find_key_action)> on_action;

 private:
  void on_key_down(wxKeyEvent &event);
  void on_text(wxCommandEvent &event);

  wxDECLARE_EVENT_TABLE();
};
