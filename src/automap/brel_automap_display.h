// The automap panel: a title strip (area name, "Combat!" or "  Map  ") over
// the renderer's view, in a frame that can flash. It owns the map model and
// takes the automap's records; docked in the main window or in the floating
// map frame.
#pragma once

#include "automap/brel_automap_host.h"
#include "automap/brel_automap_model.h"
#include "text/brel_embedded_window.h"

class brel_automap_renderer;

class brel_automap_display : public brel_embedded_window {
 public:
  brel_automap_display(wxWindow *parent, const wxString &name, brel_automap_host &host, int cell_size);

  // --- Records ---
  void map_record(const char *payload, int length) { model_.map_record(payload, length); }
  void walkfail(const char *payload);
  void set_area_name(const char *name);
  void set_combat(bool on);
  void set_exits_mask(int mask);
  // Connection lost, or start: no map and nothing waiting.
  void reset();

  // --- Size ---
  // Takes a cell size (made usable) and resizes the panel.
  void apply_cell_size(int cell_size);
  // The same, then the host stores the size and lays out again.
  void set_size_preset(int cell_size);
  void increase_size();
  void decrease_size();
  // The panel's size for the current cell size: V + 2 by V + 23.
  int panel_width() const { return model_.view_size() + 2; }
  int panel_height() const { return model_.view_size() + 23; }

  // The server's "automap flash": the frame blinks for 16 steps.
  void flash();

  void layout_changed(bool) override {}
  void render(brel_bitmap &bitmap) override;
  bool animation_callback(int elapsed_ms) override;

  brel_automap_model &model() { return model_; }
  brel_automap_renderer *renderer() { return renderer_; }

 private:
  void update_size();

  brel_automap_host &host_;
  brel_automap_model model_;
  brel_automap_renderer *renderer_;
};
