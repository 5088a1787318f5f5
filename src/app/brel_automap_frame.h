// The floating map frame, "Vellmoor Map": a small tool window over the main
// window that holds the automap display while the map is not docked.
#pragma once

#include <functional>

#include "app/brel_frame.h"

class brel_automap_frame : public brel_frame {
 public:
  // closed runs when the player closes the frame (the map is then turned off).
  brel_automap_frame(wxWindow *parent, std::function<void()> closed);

 private:
  void OnClose(wxCloseEvent &event);

  std::function<void()> closed_;

  wxDECLARE_EVENT_TABLE();
};
