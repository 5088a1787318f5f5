// One channel's text display: an ordinary ANSI display whose top border opens
// under its tab.
#pragma once

#include "text/brel_ansi_display.h"

class brel_channel_display : public brel_ansi_display {
 public:
  brel_channel_display(wxWindow *parent, const wxString &name);

  // The owner tab's left and right edges in this display's coordinates; no
  // owner tab: 0 and 1.
  void set_owner_gap(int start, int end);
  void render(brel_bitmap &bitmap) override;

 private:
  int gap_start_ = 0;
  int gap_end_ = 1;
};
