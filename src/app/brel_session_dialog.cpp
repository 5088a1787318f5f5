/*
 * Builds a modal confirmation from a table entry and turns the button pressed into a
 * dialog_button. The constructor lays out the controls once and leaves the dialog hidden; each
 * showing then centres it, blocks in ShowModal until on_button or Escape ends it, and hides it
 * again for reuse.
 */
#include "app/brel_session_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

brel_session_dialog::brel_session_dialog(wxWindow *parent, session_dialog which)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(session_dialog_texts(which).title), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      which_(which) {
  const session_dialog_text &text = session_dialog_texts(which);
  auto *column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(text.message), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL),
              0, wxALL | wxALIGN_CENTER, 10);
  auto *buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, wxString::FromUTF8(text.ok_label)));
  // A null label gives a dialog without a No button; the wxID_NO binding below then has nothing to
  // fire it.
  if (text.no_label) buttons->AddButton(new wxButton(this, wxID_NO, wxString::FromUTF8(text.no_label)));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  column->Add(buttons, 0, wxALL | wxALIGN_CENTER, 10);
  SetSizerAndFit(column);
  SetEscapeId(wxID_CANCEL);
  Bind(wxEVT_BUTTON, &brel_session_dialog::on_button, this, wxID_OK);
  Bind(wxEVT_BUTTON, &brel_session_dialog::on_button, this, wxID_NO);
  Hide();
}

void brel_session_dialog::on_button(wxCommandEvent &event) { EndModal(event.GetId()); }

dialog_button brel_session_dialog::show_dialog_centred(wxWindow *main) {
  if (IsShown()) Hide();
  if (main) {
    const wxRect frame = main->GetRect();
    const wxSize size = GetSize();
    // A frame at x 100, 800 wide, puts a dialog 300 wide at (800 - 300) / 2 + 100 = 350.
    Move((frame.width - size.x) / 2 + frame.x, (frame.height - size.y) / 2 + frame.y);
  }
  const int id = ShowModal();
  Hide();
  if (id == wxID_OK) return dialog_button::ok;
  if (id == wxID_NO) return dialog_button::no;
  return dialog_button::cancel;
}
