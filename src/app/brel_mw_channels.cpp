/*
 * Owns the channel window and sets up the group display, and connects both to the session, the
 * layout and the game text. Group records update the display and start a new layout pass when its
 * size or visibility changes. In that pass place() runs first, then the preferred sizes are
 * collected, and apply_layout() runs once the rectangles are known. Diverted text enters through
 * divert_text() between begin_chunk() and end_chunk(), and the returned route tells the caller
 * whether the main scrollback gets it too.
 */
#include "app/brel_mw_channels.h"

#include "app/brel_mw.h"
#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "panels/brel_channel_window.h"
#include "panels/brel_group_display.h"
#include "session/brel_game_session.h"
#include "text/brel_main_window.h"
#include "text/brel_textctrl.h"

brel_mw_channels::brel_mw_channels(brel_mw &window, brel_game_session &session, brel_button_host &buttons,
                                   brel_text_host *text_host)
    : window_(window), session_(session) {
  channels_ = std::make_unique<brel_channel_window>(&window, buttons, text_host);
  // Hidden until a layout pass asks for it in apply_layout().
  channels_->show(false);
  // A raw pointer, because wx deletes a child window together with its parent; deleting it here as
  // well would free it twice.
  group_ = new brel_group_display(&window, "main group display");
  // The callbacks capture this local pointer, so they depend on the panel alone and not on this
  // object.
  brel_group_display *group = group_;
  if (window.main_display())
    window.main_display()->set_group_panel(
        group, [group] { return (int)group->model().members().size(); },
        [group](int) { return group->required_height(); });
  session.attach(brel_record_kind::group, [this](const brel_record &r) { group_record(r.payload); });
  place();
}

brel_mw_channels::~brel_mw_channels() = default;

void brel_mw_channels::group_record(const char *payload) {
  // Read before update(), which can itself show or hide the panel; the comparison below needs the
  // earlier state.
  const bool was_shown = group_->IsShown();
  const bool height_changed = group_->update(payload);
  // The layout (or the main scrollback in layout 0) places the panel anew
  // when it appears, goes or changes its height.
  if (height_changed || was_shown != group_->IsShown()) window_.layout_panels();
}

// In layout 0 the group display becomes a child of the main display's text control, in the other
// layouts a child of the frame. The parent is compared first, so repeated layout passes do not
// reparent it needlessly.
void brel_mw_channels::place() {
  const mw_settings &s = window_.settings();
  wxWindow *parent = &window_;
  if (s.current_layout == 0 && window_.main_display()) parent = window_.main_display()->text_control();
  if (group_->GetParent() != parent) group_->Reparent(parent);
  group_->set_placement(s.current_layout == 0 ? GROUP_IN_SCROLLBACK : GROUP_IN_COLUMN);
}

void brel_mw_channels::preferred_sizes(panel_preferred_sizes &sizes) const {
  sizes.group_height = group_->required_height();
}

void brel_mw_channels::apply_layout(const panel_layout &layout) {
  const mw_settings &s = window_.settings();
  // In layout 0 the main scrollback positions the group panel through the callbacks given in the
  // constructor, so it is not touched here.
  if (s.current_layout != 0) {
    const panel_placement &g = layout.group_display;
    if (g.placed) group_->set_geometry(g.rect.x, g.rect.y, g.rect.width, g.rect.height);
    // Three conditions must hold together: a place in the layout, the player's setting, and at
    // least one group member. An empty group therefore stays hidden even when its setting is on.
    group_->Show(g.placed && s.group_status_display != 0 && !group_->model().empty());
    if (group_->IsShown()) group_->refresh();
  }
  const panel_placement &c = layout.channel_window;
  if (c.placed) channels_->set_geometry(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
  // show() is called only on a change, so a layout pass that alters nothing does not show or hide
  // the window again.
  if (c.shown != channels_->visible()) channels_->show(c.shown);
}

channel_text_route brel_mw_channels::divert_text(const char *text, int length, bool diversion) {
  const mw_settings &s = window_.settings();
  const channel_text_route route =
      route_channel_text(diversion, channels_->model(), s.channel_window_enable, s.channel_window_dupe);
  if (route.to_channels) channels_->display_socket_data(text, length);
  return route;
}

// The received flags are cleared before a chunk and read after it, so the channel window is
// refreshed once per chunk and not for every piece of text.
void brel_mw_channels::begin_chunk() { channels_->clear_received_flags(); }

void brel_mw_channels::end_chunk() { channels_->refresh_received(); }

void brel_mw_channels::clear_channels() {
  channels_->clear_channels();
  // Clearing the tabs alone would leave the session's diversion flag set, and later text would
  // still be treated as channel text.
  session_.set_channel_diversion(false);
}

void brel_mw_channels::disconnected() {
  // A lost connection ends a diversion the server left open; without one there is nothing to end.
  const channel_window_model &model = channels_->model();
  if (model.diverting() || model.diverting_past_cap()) channels_->clear_divert_channel();
  group_->clear_members();
}

// The channel window's text follows the main font, whereas the group display takes the panel font
// below.
void brel_mw_channels::main_font_changed() { channels_->set_font(get_main_font()); }

void brel_mw_channels::panel_font_changed() {
  group_->set_font(get_panel_font());
  group_->font_changed();
  channels_->theme_changed();
  channels_->relayout();
}

void brel_mw_channels::theme_changed() {
  channels_->theme_changed();
  group_->refresh();
}
