// The square view of the map inside the automap display: it keeps the map
// picture, paints the view from the model and turns clicks on the compass
// into walk commands.
#pragma once

#include "automap/automap_view.h"
#include "automap/brel_automap_host.h"
#include "automap/brel_automap_model.h"
#include "text/brel_embedded_window.h"

class brel_automap_renderer : public brel_embedded_window {
 public:
  brel_automap_renderer(wxWindow *parent, const wxString &name, brel_automap_model &model, brel_automap_host &host);

  void layout_changed(bool) override {}
  void render(brel_bitmap &bitmap) override;
  bool compass_shown() const { return compass_shown_; }
  int hovered() const { return hovered_; }
  // The map picture as last rebuilt (for tests).
  const brel_bitmap &picture() const { return picture_; }

 private:
  void OnMouse(wxMouseEvent &event);
  void OnSetFocus(wxFocusEvent &event);

  brel_automap_model &model_;
  brel_automap_host &host_;
  brel_bitmap picture_;
  bool picture_connected_ = false;
  bool compass_shown_ = false;
  int hovered_ = 0;

  wxDECLARE_EVENT_TABLE();
};
