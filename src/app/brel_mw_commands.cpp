/*
 * Carries out menu choices and the server's flash commands by passing them to the main window or
 * the panel concerned. Panels that may not exist are tested first, and a command for a missing one
 * is dropped silently. The font commands do more: they run a dialog, store the chosen font for the
 * whole program and only then have the window apply it.
 */
#include "app/brel_mw_commands.h"

#include <wx/fontdlg.h>

#include "app/brel_mw.h"
#include "app/brel_mw_automap.h"
#include "app/brel_mw_buttons.h"
#include "automap/brel_automap_display.h"
#include "config/program_fonts.h"
#include "draw/brel_font_wx.h"
#include "input/brel_input_window.h"
#include "panels/brel_hint_buttons.h"
#include "panels/brel_popup_manager.h"
#include "panels/brel_status_display.h"
#include "text/brel_main_window.h"

namespace {

// The font dialog preset with font; false when the player cancelled.
bool choose_font(wxWindow *parent, const brel_font &font, brel_font_description &chosen) {
  // The chosen description is written only on success, so after a cancel or an unusable font the
  // caller must not read it. The return value tells the two cases apart.
  wxFontData data;
  data.SetInitialFont(brel_font_to_wx(font.description()));
  data.SetRange(smallest_main_font_size, largest_main_font_size);
  wxFontDialog dialog(parent, data);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxFont picked = dialog.GetFontData().GetChosenFont();
  if (!picked.IsOk()) return false;
  chosen = brel_font_description_from_wx(picked);
  return true;
}

// The range given to the font dialog is honoured only on Windows, so the picked size is clamped
// again. A size below the smallest becomes the smallest, one above the largest becomes the
// largest, and the bounds themselves pass unchanged.
int within_font_bounds(int size) {
  if (size < smallest_main_font_size) return smallest_main_font_size;
  return size > largest_main_font_size ? largest_main_font_size : size;
}

}  // namespace

void brel_mw_commands::verify_disconnect() { window_.verify_disconnect(); }
void brel_mw_commands::save_and_quit() { window_.menu_file_save_and_quit(); }
void brel_mw_commands::verify_program_exit() { window_.verify_program_exit(); }
void brel_mw_commands::save_logfile() { window_.menu_file_save_logfile(); }

// Without a current main font there is nothing to preset the dialog with, and the command does
// nothing. The new font is stored before apply_main_font(), so the window applies the new one and
// not the old.
void brel_mw_commands::change_font() {
  brel_font_description chosen;
  if (!get_main_font() || !choose_font(&window_, *get_main_font(), chosen)) return;
  set_main_font(&chosen, within_font_bounds(chosen.point_size));
  window_.apply_main_font();
}

// The button font obeys the same size limits as the main font, but it is applied to the panels and
// leaves the main text alone.
void brel_mw_commands::change_button_font() {
  brel_font_description chosen;
  if (!get_button_font() || !choose_font(&window_, *get_button_font(), chosen)) return;
  set_button_fonts(&chosen, within_font_bounds(chosen.point_size));
  window_.apply_panel_fonts();
}

void brel_mw_commands::automap_command(int command) {
  if (window_.automap()) window_.automap()->menu_command(command);
}

// The result of menu_command() is dropped, so an id outside the Popups menu has no effect here.
void brel_mw_commands::popup_command(int command) {
  if (window_.buttons()) window_.buttons()->menu_command(command);
}

int brel_mw_commands::open_browser(const char *url) { return window_.open_browser(url); }

// Only the automap object is tested; once it exists, its display is expected to exist too.
void brel_mw_commands::flash_automap() {
  if (window_.automap()) window_.automap()->display()->flash();
}

void brel_mw_commands::flash_hint_buttons() {
  if (window_.buttons()) window_.buttons()->hint_buttons().flash();
}

// The status display is reached through the window's panel table, whose pointer is null until the
// panel has joined the window.
void brel_mw_commands::flash_status_display() {
  if (window_.panels().status_display) window_.panels().status_display->flash();
}

void brel_mw_commands::flash_popup_buttons() {
  if (window_.buttons()) window_.buttons()->popups().flash_buttons();
}

void brel_mw_commands::flash_main_border() {
  if (window_.main_display()) window_.main_display()->flash_border();
}

void brel_mw_commands::flash_input_window() {
  if (window_.input_window()) window_.input_window()->flash_input_window();
}
