// The program's top-level frame: the main window, the floating map frame and the
// popup windows. It names itself after its title and shows the program's icon.
#pragma once

#include <wx/frame.h>
#include <wx/iconbndl.h>

class brel_frame : public wxFrame {
 public:
  brel_frame(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &position,
             const wxSize &size, long style = wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN);
  ~brel_frame() override = default;

  // The icon bundle every frame shows, built by the first frame constructed.
  static const wxIconBundle &icon_bundle();
};
