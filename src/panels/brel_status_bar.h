// The status bar at the bottom of the main window: status icons, the sky bar,
// the game time, the ping and the scroll-lock icon. A thin window over
// status_bar_model and the painter.
#pragma once

#include <functional>

#include "config/sconfig.h"
#include "panels/brel_status_bar_paint.h"
#include "panels/brel_status_display_base.h"

class brel_sky_bar;

// The main scrollback's scroll lock as the status bar sees it.
struct scroll_lock_access {
  std::function<bool()> locked;
  std::function<void()> unlock;
};

class brel_status_bar : public brel_status_display_base {
 public:
  explicit brel_status_bar(wxWindow *parent, const wxString &name = "main status bar",
                           SConfig &config = SConfig::instance());

  // Ping, time text and icons cleared; the bar hides, the sky bar follows its setting.
  void reset();
  // Shows the bar and the sky bar per their settings (login, a changed setting).
  void apply_settings();
  void set_scroll_lock(scroll_lock_access access) { scroll_lock_ = std::move(access); }

  // The round trip of the last skping, in milliseconds.
  void add_ping_sample(int milliseconds);
  // skystate record.
  void update_sky_display(const char *payload);
  // icons record.
  void set_icons(const char *payload);

  void layout_changed(bool back_buffer_recreated) override;
  void render(brel_bitmap &bitmap) override;

  const status_bar_model &model() const { return model_; }
  const status_bar_geometry &geometry() const { return geometry_; }
  brel_sky_bar *sky_bar() const { return sky_bar_; }

 private:
  bool scroll_locked() const { return scroll_lock_.locked && scroll_lock_.locked(); }
  void on_mouse(wxMouseEvent &event);

  SConfig &config_;
  status_bar_model model_;
  status_bar_geometry geometry_;
  brel_sky_bar *sky_bar_;
  scroll_lock_access scroll_lock_;
};
