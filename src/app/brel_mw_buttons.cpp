/*
 * Creates the four button panels, hands the server's records to them and acts as the host they
 * call back into. Records from the session change a panel directly, while requests travel the
 * other way: a panel calls its host, which mostly forwards to the main window. Placement comes
 * from the main window's layout pass, and the connect and disconnect events from its link. The
 * Popups menu is kept in step by the host calls that add, check and reset items, and
 * menu_command() turns a chosen id back into a popup index.
 */
#include "app/brel_mw_buttons.h"

#include <wx/menu.h>

#include "app/brel_frame.h"
#include "app/brel_menu_bar.h"
#include "app/brel_mw.h"
#include "app/brel_mw_link.h"
#include "app/startup.h"
#include "audio/brel_audio_voices.h"
#include "config/sconfig.h"
#include "panels/brel_direction_buttons.h"
#include "panels/brel_fkey_manager.h"
#include "panels/brel_hint_buttons.h"
#include "panels/brel_popup_manager.h"
#include "session/brel_game_session.h"
#include "session/dirs_record.h"

namespace {

// Popup entries use consecutive ids from here: popup index 2 has id 96, and menu_command()
// subtracts 94 to get 2 back. The two fixed ids below must stay outside the range that
// max_popup_menu_items spans.
constexpr int first_popup_menu_id = 94;
constexpr int reset_positions_menu_id = 111;
constexpr int placeholder_menu_id = 110;

// The menu is looked up by its title on each call, so a renamed menu would no longer be found.
// Callers must accept null, which means that there is no menu bar or no such menu.
wxMenu *popups_menu(brel_mw &window) {
  wxMenuBar *bar = window.GetMenuBar();
  if (!bar) return nullptr;
  const int index = bar->FindMenu("&Popups");
  return index == wxNOT_FOUND ? nullptr : bar->GetMenu((size_t)index);
}

// A panel that the layout did not place keeps its old rectangle but still gets its visibility.
// This differs from brel_mw::place(), which leaves an unplaced panel entirely alone.
void show_panel(brel_transparent_window &panel, const panel_placement &placement) {
  if (!placement.placed) {
    panel.show(placement.shown);
    return;
  }
  const layout_rect &r = placement.rect;
  panel.set_geometry(r.x, r.y, r.width, r.height);
  panel.show(placement.shown);
}

}  // namespace

// The panels receive this object as their host while it is still being constructed; window_ is
// declared first and so is already set. The records are attached last because their handlers use
// the panels without a null check.
brel_mw_buttons::brel_mw_buttons(brel_mw &window, brel_game_session &session)
    : window_(window),
      direction_(std::make_unique<brel_direction_buttons>(&window, *this)),
      hints_(std::make_unique<brel_hint_buttons>(&window, *this)),
      fkeys_(std::make_unique<brel_fkey_manager>(&window, *this)),
      popups_(std::make_unique<brel_popup_manager>(&window, *this)) {
  attach_records(session);
}

// Defined here, where the panel headers are included: unique_ptr needs the complete types to
// delete them, and the header only declares them.
brel_mw_buttons::~brel_mw_buttons() = default;

// The handlers capture this, so the object must stay alive for as long as the session can deliver
// records to it.
void brel_mw_buttons::attach_records(brel_game_session &session) {
  session.attach(brel_record_kind::dirs, [this](const brel_record &r) {
    const brel_dirs_record dirs = read_dirs_record(r.payload);
    // Any enable value other than 0 or 1 leaves the buttons' state alone, and a negative mask
    // leaves the exits alone. With enable 1 and mask 5, all directions are enabled first and
    // set_exits(5) then has the last word.
    if (dirs.enable == 1) direction_->enable_all();
    if (dirs.enable == 0) direction_->disable_all();
    if (dirs.exits_mask >= 0) direction_->set_exits(dirs.exits_mask);
  });
  session.attach(brel_record_kind::bclear, [this](const brel_record &) { hints_->clear_buttons(); });
  session.attach(brel_record_kind::hint_button,
                 [this](const brel_record &r) { hints_->setup_button(r.tag, r.payload); });
  session.attach(brel_record_kind::fkey_button,
                 [this](const brel_record &r) { fkeys_->setup_button(r.tag, r.payload); });
  // The function keys are armed by the login record, not by the opening of the connection;
  // disconnected() disarms them.
  session.attach(brel_record_kind::login, [this](const brel_record &) { fkeys_->set_connected(true); });
  session.attach(brel_record_kind::window_create,
                 [this](const brel_record &r) { popups_->create_window(r.payload); });
}

void brel_mw_buttons::label_buttons() { direction_->label_buttons(); }

void brel_mw_buttons::preferred_sizes(panel_preferred_sizes &sizes) const {
  sizes.direction_width = direction_->width();
  sizes.direction_height = direction_->height();
  // The function keys' width depends on the height they get, so it is asked for the fixed row
  // height.
  sizes.fkey_width = fkeys_->width_for_height(button_row_height);
}

void brel_mw_buttons::place(const panel_layout &layout) {
  show_panel(*direction_, layout.direction_buttons);
  show_panel(*hints_, layout.hint_buttons);
  show_panel(*fkeys_, layout.fkey_buttons);
  show_panel(*popups_, layout.popup_buttons);
}

void brel_mw_buttons::theme_changed() {
  direction_->theme_changed();
  hints_->theme_changed();
  fkeys_->theme_changed();
  popups_->theme_changed();
}

void brel_mw_buttons::fonts_changed() {
  hints_->theme_changed();
  fkeys_->theme_changed();
  popups_->theme_changed();
  popups_->set_font();
}

// The default hint buttons, set when the last connection closed, must not stay on screen during
// the new one.
void brel_mw_buttons::connected() { hints_->clear_buttons(); }

// The hint buttons are cleared before the defaults are set, so none of the server's buttons remain
// beside them. The popups go last; by then the link has already sent the output back to the main
// display.
void brel_mw_buttons::disconnected() {
  direction_->disable_all();
  fkeys_->set_connected(false);
  hints_->clear_buttons();
  hints_->set_defaults();
  popups_->destroy_all();
}

// The reset id is tested before the popup range. The range is half open: with 94 as the first id,
// 94 + max_popup_menu_items is already refused and returns false.
bool brel_mw_buttons::menu_command(int id) {
  if (id == reset_positions_menu_id) {
    popups_->reset_positions();
    return true;
  }
  if (id < first_popup_menu_id || id >= first_popup_menu_id + max_popup_menu_items) return false;
  popups_->toggle_menu_item(id - first_popup_menu_id);
  return true;
}

// --- What the buttons ask of the main window ---

void brel_mw_buttons::send_command(const char *text, bool echo, command_origin origin) {
  window_.send_command(text, echo, origin);
}

int brel_mw_buttons::login_state() { return window_.login_state(); }

// Besides giving up the focus, a click makes the main scrollback follow new text again, so it ends
// a lock the player had set by scrolling back.
void brel_mw_buttons::return_focus_after_click(wxWindow *clicked) {
  transfer_focus_main(clicked);
  window_.link().main_follow();
}

void brel_mw_buttons::play_click() {
  if (SConfig::instance().GetSystemAudio()) brel_play_noise_tick();
}

void brel_mw_buttons::screen_size(int &width, int &height) {
  width = get_screen_size().width;
  height = get_screen_size().height;
}

void brel_mw_buttons::decorate_frame(wxFrame *frame) { frame->SetIcons(brel_frame::icon_bundle()); }

// The first popup after a reset replaces the placeholder and puts the separator and the reset item
// above the names. Later calls find the reset item in place and only append their own entry.
// Without a Popups menu nothing happens.
void brel_mw_buttons::add_popup_menu_item(int index, const char *label) {
  wxMenu *menu = popups_menu(window_);
  if (!menu) return;
  if (menu->FindItem(placeholder_menu_id)) menu->Destroy(placeholder_menu_id);
  if (!menu->FindItem(reset_positions_menu_id)) {
    menu->AppendSeparator();
    menu->Append(reset_positions_menu_id, "&Reset Window Positions");
  }
  // Names are the server's: a '&' must show, not make a mnemonic.
  wxString text = wxString::FromUTF8(label);
  // A popup called "Arms & Armour" is stored as "Arms && Armour", which the menu shows with a
  // single '&'.
  text.Replace("&", "&&");
  menu->AppendCheckItem(first_popup_menu_id + index, text);
}

// wxMenu::Check() asserts on an unknown id, so the item is looked up first; a popup without an
// entry is ignored.
void brel_mw_buttons::check_popup_menu_item(int index, bool checked) {
  wxMenu *menu = popups_menu(window_);
  if (menu && menu->FindItem(first_popup_menu_id + index)) menu->Check(first_popup_menu_id + index, checked);
}

// Removing position 0 repeatedly empties the menu, since the remaining items move up each time.
// The reset item goes too, which is what makes add_popup_menu_item() build the head of the menu
// again.
void brel_mw_buttons::reset_popup_menu() {
  wxMenu *menu = popups_menu(window_);
  if (!menu) return;
  while (menu->GetMenuItemCount() > 0) menu->Destroy(menu->FindItemByPosition(0));
  menu->Append(placeholder_menu_id, "Not Connected");
  menu->Enable(placeholder_menu_id, false);
}

void brel_mw_buttons::set_output_display(brel_ansi_display *display) { window_.set_output_display(display); }
