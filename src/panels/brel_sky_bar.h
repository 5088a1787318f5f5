// The small picture of the sky inside the status bar.
#pragma once

#include "panels/brel_sky_bar_model.h"
#include "text/brel_embedded_window.h"

class brel_sky_bar : public brel_embedded_window {
 public:
  explicit brel_sky_bar(wxWindow *parent);

  void update(bool outdoors, bool sky_visible, bool overcast, int terrain, int minute);

  void layout_changed(bool back_buffer_recreated) override;
  void render(brel_bitmap &bitmap) override;

  const sky_bar_model &model() const { return model_; }

 private:
  sky_bar_model model_;
};
