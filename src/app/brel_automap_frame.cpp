#include "app/brel_automap_frame.h"

wxBEGIN_EVENT_TABLE(brel_automap_frame, brel_frame)
  EVT_CLOSE(brel_automap_frame::OnClose)
wxEND_EVENT_TABLE()

brel_automap_frame::brel_automap_frame(wxWindow *parent, std::function<void()> closed)
    : brel_frame(parent, wxID_ANY, "Vellmoor Map", wxDefaultPosition, wxSize(203, 224),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxFRAME_TOOL_WINDOW |
                     wxFRAME_FLOAT_ON_PARENT | wxCLIP_CHILDREN),
      closed_(std::move(closed)) {
  SetBackgroundColour(*wxBLACK);
}

// The frame lives as long as the main window; closing it only hides the map.
void brel_automap_frame::OnClose(wxCloseEvent &event) {
  if (event.CanVeto()) {
    event.Veto();
    if (closed_) closed_();
    return;
  }
  Destroy();
}
