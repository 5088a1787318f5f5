/*
 * Connects the map display to the rest of the client. Session records flow into the display
 * through handlers attached in the constructor, while walking commands, sounds and size changes
 * come back out through the host methods. Menu commands mostly change the configuration store or
 * the display's size and do not move windows themselves. A layout is framed by two calls: place()
 * first picks the display's parent from the settings, and apply_layout() then fits the floating
 * frame to the result.
 */
#include "app/brel_mw_automap.h"

#include "app/brel_automap_frame.h"
#include "app/brel_menu_bar.h"
#include "app/brel_mw.h"
#include "app/menu_table.h"
#include "audio/brel_audio_voices.h"
#include "automap/brel_automap_display.h"
#include "config/sconfig.h"
#include "session/brel_game_session.h"
#include "session/dirs_record.h"
#include "text/brel_main_window.h"
#include "text/brel_textctrl.h"

namespace {

// The Maps menu (Big Map and Decrease Map Size are named in the menu table).
enum : int {
  menu_automap = 69,
  menu_docked_map = 70,
  menu_medium_map = 72,
  menu_small_map = 73,
  menu_increase_map_size = 74,
};

}  // namespace

brel_mw_automap::brel_mw_automap(brel_mw &window) : window_(window) {
  // The callback only records in the store that the map is off. It captures nothing, so it does
  // not depend on this object.
  frame_ = new brel_automap_frame(&window, [] { SConfig::instance().set_automap_display(0); });
  SConfig &config = SConfig::instance();
  const int size = config.current() ? config.get_automap_size() : automap_default_cell_size;
  display_ = new brel_automap_display(&window, "main automap", *this, size);
  if (window.main_display()) window.main_display()->set_automap_panel(display_);

  // The handlers copy the display pointer, so the display must exist for as long as the session
  // delivers records.
  brel_automap_display *d = display_;
  brel_game_session &session = window.session();
  session.attach(brel_record_kind::map, [d](const brel_record &r) { d->map_record(r.payload, r.length); });
  session.attach(brel_record_kind::walkfail, [d](const brel_record &r) { d->walkfail(r.payload); });
  session.attach(brel_record_kind::areaname, [d](const brel_record &r) { d->set_area_name(r.payload); });
  session.attach(brel_record_kind::combat, [d](const brel_record &) { d->set_combat(true); });
  session.attach(brel_record_kind::ncombat, [d](const brel_record &) { d->set_combat(false); });
  session.attach(brel_record_kind::dirs, [d](const brel_record &r) {
    const brel_dirs_record dirs = read_dirs_record(r.payload);
    // A negative mask leaves the exits shown so far unchanged.
    if (dirs.exits_mask >= 0) d->set_exits_mask(dirs.exits_mask);
  });
  place();
}

// Undocked, the parent is the floating frame. Docked, it is the main window, or with layout 0 the
// text control of the main scrollback.
void brel_mw_automap::place() {
  const mw_settings &s = window_.settings();
  wxWindow *parent = frame_;
  if (s.automap_docked) {
    // Embedded layout: the main scrollback places the map inside its own area.
    parent = &window_;
    if (s.current_layout == 0 && window_.main_display()) parent = window_.main_display()->text_control();
  }
  // This runs before each layout, so the display is moved only when its parent really changes.
  if (display_->GetParent() != parent) display_->Reparent(parent);
  // Hidden maps are not placed by the layout; hide them here.
  if (s.automap_docked && !s.automap_display) display_->Hide();
  if (s.automap_docked) frame_->Hide();
  // The panels are created before the menu bar, so the first call finds none; the main window's
  // constructor sets these items itself afterwards.
  if (window_.menu_bar()) window_.menu_bar()->enable_map_size_items(s.automap_display);
}

void brel_mw_automap::apply_layout(const panel_layout &layout) {
  // A layout that does not place the map frame leaves its size and visibility as they are.
  if (!layout.map_frame.placed) return;
  frame_->SetClientSize(layout.map_frame.rect.width, layout.map_frame.rect.height);
  if (layout.map_frame.shown != frame_->IsShown()) frame_->Show(layout.map_frame.shown);
}

bool brel_mw_automap::menu_command(int command) {
  SConfig &config = SConfig::instance();
  switch (command) {
    case menu_automap:
      config.set_automap_display(config.get_automap_display() ? 0 : 1);
      return true;
    case menu_docked_map:
      // Changing the docking of a hidden map also shows it: display 0 and docked 0 become 1 and 1,
      // so the choice has a visible effect.
      if (!config.get_automap_display()) config.set_automap_display(1);
      config.set_automap_docked(config.get_automap_docked() ? 0 : 1);
      return true;
    case menu_command_big_map: display_->set_size_preset(automap_big_cell_size); return true;
    case menu_medium_map: display_->set_size_preset(automap_medium_cell_size); return true;
    case menu_small_map: display_->set_size_preset(automap_small_cell_size); return true;
    case menu_increase_map_size: larger(); return true;
    case menu_command_decrease_map_size: smaller(); return true;
    default: return false;
  }
}

void brel_mw_automap::smaller() { display_->decrease_size(); }
void brel_mw_automap::larger() { display_->increase_size(); }

void brel_mw_automap::reset() { display_->reset(); }

// Takes a size from the configuration to the display, the opposite way to automap_size_changed,
// and so does not store it again.
void brel_mw_automap::apply_size(int cell_size) {
  // The wanted size is first turned into one the map can use. If that is already the current size,
  // the layout and repaint are skipped.
  if (automap_usable_cell_size(cell_size) == display_->model().cell_size()) return;
  display_->apply_cell_size(cell_size);
  relayout();
}

bool brel_mw_automap::automap_connected() { return window_.session().connection().is_connected(); }

void brel_mw_automap::automap_walk(const char *command) { window_.send_command(command, true); }

void brel_mw_automap::automap_wall_bump() {
  if (window_.settings().system_audio_enable) brel_play_wall_bump();
}

// Called by the display through its host interface; this is where a new size is written to the
// store.
void brel_mw_automap::automap_size_changed(int cell_size) {
  SConfig::instance().set_automap_size(cell_size);
  relayout();
}

void brel_mw_automap::automap_return_focus(wxWindow *window) { transfer_focus_main(window); }

// The panels are placed again before the repaint is requested, and false asks for that repaint
// without erasing the background.
void brel_mw_automap::relayout() {
  window_.layout_panels();
  window_.Refresh(false);
}
