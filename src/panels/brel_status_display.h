// The status display above the input line: health, mana and movement bars,
// the enemy bar and the experience bar. A thin window over
// status_display_model (what the records say) and the painter.
#pragma once

#include "config/sconfig.h"
#include "panels/brel_status_display_base.h"
#include "panels/brel_status_display_paint.h"

class brel_status_display : public brel_status_display_base {
 public:
  explicit brel_status_display(wxWindow *parent, const wxString &name = "main status display",
                               SConfig &config = SConfig::instance());

  // Back to no values and no enemy, hidden (also when the connection is lost).
  void reset();
  // The three settings as they stand now.
  status_display_parts settings() const;
  // Copies the settings into the panel's own flags (login, layout, a changed
  // setting) and shows the panel exactly when one of them is on.
  void apply_settings();
  // The flags alone, as the layout pass hands them over.
  void set_parts(const status_display_parts &parts);

  // Records.
  void on_hp(const char *payload);
  void on_xpp(const char *payload);
  void on_enemyhp(const char *payload);
  void on_ncombat();
  // The panel frame blinks white and black for 16 steps of 200 ms.
  void flash();

  void layout_changed(bool back_buffer_recreated) override;
  void render(brel_bitmap &bitmap) override;
  bool animation_callback(int elapsed_ms) override;

  const status_display_model &model() const { return model_; }
  const status_display_geometry &geometry() const { return geometry_; }

 private:
  void apply(const status_record_effect &effect);
  void on_mouse(wxMouseEvent &event);

  SConfig &config_;
  status_display_model model_;
  status_display_geometry geometry_;
};
