/*
 * Passes typing on as an 8-bit pattern and other keys as find actions, through two callbacks that
 * may be left unset.
 */
#include "input/brel_find_field.h"

#include "input/brel_line_edit.h"

wxBEGIN_EVENT_TABLE(brel_find_field, wxTextCtrl)
  EVT_KEY_DOWN(brel_find_field::on_key_down)
  EVT_TEXT(wxID_ANY, brel_find_field::on_text)
wxEND_EVENT_TABLE()

brel_find_field::brel_find_field(wxWindow *parent)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_PROCESS_ENTER | wxBORDER_NONE, wxDefaultValidator, "find field") {
  SetBackgroundColour(wxColour(32, 32, 32));
  SetForegroundColour(*wxWHITE);
  SetDefaultStyle(wxTextAttr(*wxWHITE, wxColour(32, 32, 32)));
}

void brel_find_field::on_key_down(wxKeyEvent &event) {
  const find_key_action action = decide_find_key(brel_line_edit::translate_key(event));
  if (action == find_key_action::edit) {
    // Skipping hands the key to the control, which inserts it; on_text then reports the new
    // pattern.
    event.Skip();
    return;
  }
  if (on_action) on_action(action);
}

void brel_find_field::on_text(wxCommandEvent &) {
  if (!on_pattern) return;
  // The scrollback holds 8-bit text: a character up to 255 is its own byte.
  std::string pattern;
  // A character above 255, such as the euro sign, becomes one '?', so the pattern keeps one byte
  // per character.
  for (wxUniChar ch : GetValue()) pattern += ch.GetValue() < 256 ? (char)ch.GetValue() : '?';
  on_pattern(pattern);
}
