/*
 * Connects the game session and the command processor to the main window's displays and panels.
 * Connection and login events switch the input history and reset or rearrange the panels. Game
 * text arrives in chunks: begin_chunk() clears the received marks, display_text() picks a display
 * for each piece, and end_chunk() redraws what received text. Most other methods forward one
 * request to a part of the window and do nothing, or give a neutral answer, when that part does
 * not exist.
 */
#include "app/brel_mw_link.h"
#include "app/brel_mw_automap.h"

#include <wx/utils.h>

#include "app/brel_mw.h"
#include "app/brel_mw_buttons.h"
#include "app/brel_mw_channels.h"
#include "panels/brel_channel_window.h"
#include "panels/brel_popup_manager.h"
#include "app/client_commands.h"
#include "app/menu_help_texts.h"
#include "support/debug_log.h"
#include "input/brel_input_window.h"
#include "text/brel_main_window.h"

// Refreshes the scrollbar, the text and the frame around them together, so they agree after text
// was added. A null display is ignored, which lets callers pass whatever main_display() returns.
void redraw_display(brel_ansi_display *display) {
  if (!display) return;
  display->update_scrollbar();
  display->text_control()->refresh();
  display->refresh();
}

brel_mw_link::brel_mw_link(brel_mw &window) : window_(window) {}

brel_game_session &brel_mw_link::session() { return window_.session(); }

brel_ansi_display *brel_mw_link::main_display() { return window_.main_display(); }

// The lists follow the connection: 0 while disconnected, 1 once connected and 2 after login.
void brel_mw_link::switch_history(int list) {
  if (window_.line_edit()) window_.line_edit()->switch_history(list);
}

// --- What the session shows ---

void brel_mw_link::prepare_client_message() {
  brel_ansi_display *display = main_display();
  if (!display) return;
  // Text already added is drawn first. The colour reset then keeps the game's last colours from
  // spilling into the client's message, and the line break separates the two.
  redraw_display(display);
  display->reset_colors();
  display->add_text("\n");
}

// The colour codes stay in force after the text, so the next writer has to set or reset its own.
void brel_mw_link::client_text(const char *text, int attributes, int colour) {
  brel_ansi_display *display = main_display();
  if (!display) return;
  display->set_ansi_codes(attributes, colour);
  display->add_text(text);
}

void brel_mw_link::redraw_main() { redraw_display(main_display()); }

void brel_mw_link::connected() {
  switch_history(1);
  if (window_.buttons()) window_.buttons()->connected();
}

// Output returns to the main display before the buttons are told, because they destroy the popups,
// and one of those may hold the current output display. The other order could leave the output
// pointing at a popup that is gone.
void brel_mw_link::disconnected() {
  switch_history(0);
  window_.set_output_to_main();
  window_.reset_status_panels();
  if (window_.channels()) window_.channels()->disconnected();
  if (window_.automap()) window_.automap()->reset();
  if (window_.buttons()) window_.buttons()->disconnected();
}

void brel_mw_link::automap_smaller() {
  if (window_.automap()) window_.automap()->smaller();
}

void brel_mw_link::automap_larger() {
  if (window_.automap()) window_.automap()->larger();
}

void brel_mw_link::show_keyboard_shortcuts() { write_keyboard_shortcuts(*this); }
void brel_mw_link::show_about() { write_about(*this); }
void brel_mw_link::bigger_font() { window_.step_main_font(1); }
void brel_mw_link::smaller_font() { window_.step_main_font(-1); }

// The layout depends on the login state, so a new pass brings up the controls that belong to a
// closed connection.
void brel_mw_link::show_disconnected_controls() {
  window_.layout_panels();
  window_.Refresh(false);
}

void brel_mw_link::begin_chunk() {
  // Cleared so that end_chunk() can tell whether this chunk brought any main text; the mark stays
  // set after the redraw until the next chunk begins.
  if (main_display()) main_display()->set_received_text(false);
  if (window_.channels()) window_.channels()->begin_chunk();
}

void brel_mw_link::end_chunk() {
  if (main_display() && main_display()->get_received_text()) redraw_display(main_display());
  if (window_.channels()) window_.channels()->end_chunk();
  // The output may have moved to a popup in the middle of a chunk, so it is looked up again here.
  // The popup's mark is cleared at this point because begin_chunk() clears only the main
  // display's. The main display is excluded, as it was redrawn above.
  brel_ansi_display *output = window_.current_output_display();
  if (output && output != main_display() && output->get_received_text()) {
    output->set_received_text(false);
    redraw_display(output);
  }
}

// Without a diversion, text goes to the current output, which may be a popup. With one, the route
// decides: channels only ends here, channels and main also writes to the main scrollback, and main
// only falls through to the current output.
void brel_mw_link::display_text(const char *text, int length, bool channel_diversion) {
  brel_ansi_display *display = window_.current_output_display();
  if (channel_diversion && window_.channels()) {
    const channel_text_route route = window_.channels()->divert_text(text, length, true);
    if (!route.to_main) return;
    // Channel text shown besides goes to the main scrollback, never a popup.
    if (route.to_channels) display = main_display();
  }
  if (display) display->receive_text(text, length);
}

void brel_mw_link::divert_channel(const char *channel) {
  if (window_.channels()) window_.channels()->channel_window().divert_channel(channel);
}

void brel_mw_link::clear_divert_channel() {
  if (window_.channels()) window_.channels()->channel_window().clear_divert_channel();
}

// Locked means that the active channel tab is not following new text. Without a channel window the
// answer is false, so callers need no test of their own.
bool brel_mw_link::channel_is_locked() {
  return window_.channels() && !window_.channels()->channel_window().active_is_following();
}

void brel_mw_link::channel_follow() {
  if (window_.channels()) window_.channels()->channel_window().active_follow_or_lock(true);
}

void brel_mw_link::channel_clear_selection() {
  if (window_.channels()) window_.channels()->channel_window().active_clear_selection();
}

void brel_mw_link::clear_channels() {
  if (window_.channels()) window_.channels()->clear_channels();
}

void brel_mw_link::set_masked() {
  if (window_.line_edit()) window_.line_edit()->set_masked();
}

void brel_mw_link::set_unmasked() {
  if (window_.line_edit()) window_.line_edit()->set_unmasked();
}

void brel_mw_link::system_beep() { wxBell(); }

void brel_mw_link::set_title(const char *title) { window_.SetTitle(wxString::FromUTF8(title)); }

void brel_mw_link::apply_fonts() {
  window_.apply_main_font();
  window_.apply_panel_fonts();
}

// Moves to the logged-in history and ends any masking of the input line, so commands typed from
// now on are visible. The layout pass then takes the new login state into account.
void brel_mw_link::logged_in() {
  switch_history(2);
  set_unmasked();
  window_.layout_panels();
  window_.Refresh(false);
}

// Returns false when there are no popups to divert to. The choice made by keep_contents has to be
// matched at the end: an appended popup is closed with end_popup_diversion(true), a diverted one
// with false.
bool brel_mw_link::divert_popup(const char *name, bool keep_contents) {
  if (!window_.buttons()) return false;
  brel_popup_manager &popups = window_.buttons()->popups();
  return keep_contents ? popups.append_popup(name) : popups.divert_popup(name);
}

// Without the button panels no popup can hold the output, so it is simply sent to the main
// display.
void brel_mw_link::end_popup_diversion(bool appended) {
  if (!window_.buttons()) {
    window_.set_output_to_main();
    return;
  }
  if (appended)
    window_.buttons()->popups().unappend_popup();
  else
    window_.buttons()->popups().undivert_popup();
}

void brel_mw_link::toggle_popup(int number) {
  if (window_.buttons()) window_.buttons()->popups().toggle_nth(number);
}

void brel_mw_link::open_find() { window_.open_find(); }

void brel_mw_link::open_url(const char *url) { window_.open_url(url); }

wxWindow *brel_mw_link::focus_home_window() { return &window_; }

void brel_mw_link::focus_input_line() { window_.focus_input_line(); }

// --- The command processor's requests ---

void brel_mw_link::system_shutdown_handler() { window_.system_shutdown_handler(); }

// The global function does the work with this link as its target. The :: is needed because the
// plain name would find this method instead.
void brel_mw_link::send_command(const char *text, bool echo, command_origin origin) {
  ::send_command(*this, text, echo, origin);
}

// This and the other display methods below address the main display, even while a popup receives
// the game's output.
void brel_mw_link::display_reset_colors() {
  if (main_display()) main_display()->reset_colors();
}

void brel_mw_link::display_set_ansi_codes(int attributes, int color) {
  if (main_display()) main_display()->set_ansi_codes(attributes, color);
}

void brel_mw_link::display_add_text(const char *text) {
  if (main_display()) main_display()->add_text(text);
}

void brel_mw_link::display_clear() {
  if (main_display()) main_display()->clear_display();
}

void brel_mw_link::display_debug_fill() {
  if (main_display()) main_display()->debug_fill();
}

// A missing display counts as not locked, and main_has_selection() likewise answers false without
// one.
bool brel_mw_link::main_is_locked() { return main_display() && !main_display()->is_following(); }

void brel_mw_link::main_follow() {
  if (main_display()) main_display()->follow();
}

void brel_mw_link::main_lock() {
  if (main_display()) main_display()->lock();
}

void brel_mw_link::main_page_up() {
  if (main_display()) main_display()->page_up();
}

void brel_mw_link::main_page_down() {
  if (main_display()) main_display()->page_down();
}

void brel_mw_link::main_scroll_up(int lines) {
  if (main_display()) main_display()->scroll_up(lines);
}

void brel_mw_link::main_scroll_down(int lines) {
  if (main_display()) main_display()->scroll_down(lines);
}

bool brel_mw_link::main_has_selection() { return main_display() && main_display()->has_selection(); }

void brel_mw_link::main_clear_selection() {
  if (main_display()) main_display()->clear_selection();
}

// Without an input line the answer is true, the opposite default from the queries above: nothing
// is being masked, so callers treat input as ordinary text.
bool brel_mw_link::input_is_unmasked() { return !window_.line_edit() || window_.line_edit()->is_unmasked(); }

void brel_mw_link::print_history() {
  if (window_.line_edit()) window_.line_edit()->print_history();
}
