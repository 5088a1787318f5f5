// The group display: the members of the player's group with their bars. A
// thin window over group_display_model and the painter; it lives in the main
// window's left column or inside the main scrollback.
#pragma once

#include "config/sconfig.h"
#include "panels/brel_group_display_model.h"
#include "panels/brel_group_display_paint.h"
#include "panels/brel_status_display_base.h"

class brel_group_display : public brel_status_display_base {
 public:
  explicit brel_group_display(wxWindow *parent, const wxString &name = "main group display",
                              SConfig &config = SConfig::instance());

  // The group record: replaces the list, sizes the panel to it and shows it
  // (unless the group display is off). True when the height changed.
  bool update(const char *payload);
  // Hidden and empty (also when the connection is lost).
  void clear_members();
  // Row heights from the panel font; the panel resizes to them.
  void font_changed();
  int required_height() const { return model_.required_height(); }
  void set_placement(int placement);
  int placement() const { return placement_; }
  const group_display_model &model() const { return model_; }

  void layout_changed(bool) override {}
  void render(brel_bitmap &bitmap) override;

 private:
  bool resize_to_rows();
  void on_mouse(wxMouseEvent &event);
  void on_focus(wxFocusEvent &event);

  SConfig &config_;
  group_display_model model_;
  int placement_ = 0;
};
