// The main window's layout pass and resize handling.
#include "app/brel_mw.h"
#include "app/brel_mw_automap.h"
#include "automap/brel_automap_display.h"
#include "app/brel_mw_buttons.h"
#include "app/brel_mw_channels.h"
#include "support/debug_log.h"
#include "input/brel_input_window.h"
#include "panels/brel_status_bar.h"
#include "panels/brel_status_display.h"
#include "text/brel_main_window.h"

// A panel group that has not been created yet leaves its sizes at their defaults, so layout can
// run before the window is complete.
panel_preferred_sizes brel_mw::preferred_sizes() const {
  // Each panel reports its own size here as it joins the window.
  panel_preferred_sizes sizes;
  if (automap_) {
    sizes.map_width = automap_->display()->panel_width();
    sizes.map_height = automap_->display()->panel_height();
  }
  if (buttons_) buttons_->preferred_sizes(sizes);
  if (channels_) channels_->preferred_sizes(sizes);
  return sizes;
}

// Settings are read first, since every later step depends on them. The rectangles are all computed
// in one go from the client size, the login state and the preferred sizes, and then handed out to
// the panels.
void brel_mw::layout_panels() {
  refresh_settings();
  int width = 0, height = 0;
  GetClientSize(&width, &height);
  client_size_.effective_size(width, height);
  // These run before preferred_sizes(), so the panels have the parent and placement of the current
  // layout when they are asked for their size.
  if (automap_) automap_->place();
  if (channels_) channels_->place();
  last_layout_ = compute_panel_layout(width, height, settings_, login_state() == LOGIN_LOGGED_IN, preferred_sizes());
  if (buttons_) buttons_->place(last_layout_);
  place(panels_.direction_buttons, last_layout_.direction_buttons);
  place(panels_.hint_buttons, last_layout_.hint_buttons);
  place(panels_.automap, last_layout_.automap);
  place(panels_.fkey_buttons, last_layout_.fkey_buttons);
  place(panels_.popup_buttons, last_layout_.popup_buttons);
  // The false leaves visibility to show_status_bar() in the configuration listener; otherwise each
  // layout pass would override it. The status display below is treated the same way.
  place(panels_.status_bar, last_layout_.status_bar, false);
  place(input_window_, last_layout_.input_window);
  if (panels_.status_display)
    panels_.status_display->set_parts({settings_.hpbar_enable, settings_.exp_display, settings_.enemy_hpbar_enable});
  place(panels_.status_display, last_layout_.status_display, false);
  if (channels_) channels_->apply_layout(last_layout_);
  place(main_display_, last_layout_.main_scrollback);
  // Without force, the background is rebuilt only when it needs to be, so frequent layout passes
  // stay cheap.
  rebuild_background(false);
  if (automap_) automap_->apply_layout(last_layout_);
}

// A null panel is accepted, so panels can be placed before they have joined the window. An
// unplaced one keeps both its rectangle and its visibility.
void brel_mw::place(brel_embedded_window *panel, const panel_placement &placement, bool set_visibility) {
  if (!panel || !placement.placed) return;
  const layout_rect &r = placement.rect;
  panel->set_geometry(r.x, r.y, r.width, r.height);
  if (set_visibility) panel->Show(placement.shown);
}

void brel_mw::OnResize(wxSizeEvent &) {
  // Size events can arrive while the constructor is still running, when the members that layout
  // uses may not be set up yet.
  if (!construction_finished()) {
    if (get_debug_level() > 1)
      debug_print("brel_mw::OnResize() - windows bug triggered, constructor not yet finished.  Ignoring.\n");
    return;
  }
  int width = 0, height = 0;
  GetClientSize(&width, &height);
  // A size that is not accepted skips the whole pass, including the repaint.
  if (!client_size_.accept_resize(width, height)) {
    if (get_debug_level() > 1) debug_print("brel_mw::OnResize() - ignoring double resize.\n");
    return;
  }
  layout_panels();
  // rebuild_background() may have found nothing to change, so the repaint at the new size is
  // requested in any case.
  Refresh(false);
}
