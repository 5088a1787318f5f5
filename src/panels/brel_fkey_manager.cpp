/*
 * Creates the function-key buttons and passes server records, connection state, placement and
 * theme changes on to them. The buttons are children of the parent window, not of this one, so
 * showing or moving this window has to be forwarded to each of them.
 */
#include "panels/brel_fkey_manager.h"

#include "panels/button_layout.h"

brel_fkey_manager::brel_fkey_manager(wxWindow *parent, brel_button_host &host) : brel_transparent_window(parent) {
  for (int i = 0; i < fkey_button_count; i++) buttons_[i] = new brel_fkey_button(parent, i + 1, host);
}

void brel_fkey_manager::setup_button(const char *tag, const char *payload) {
  const button_record record = read_fkey_record(tag, payload);
  if (record.action == button_record_action::bogus) {
    warn_bogus_fkey_number(record.number);
    return;
  }
  if (record.action == button_record_action::ignore) return;
  // button() subtracts one and indexes without a range check, so bogus and ignored records have to
  // leave before this point.
  if (record.action == button_record_action::clear)
    button(record.number)->reset();
  else
    button(record.number)->set_text(record.label.c_str(), true);
}

void brel_fkey_manager::set_connected(bool connected) {
  for (brel_fkey_button *b : buttons_) b->set_armed(connected);
}

int brel_fkey_manager::width_for_height(int height) const { return fkey_panel_width_for_height(height); }

void brel_fkey_manager::set_visible(bool shown) {
  for (brel_fkey_button *b : buttons_) b->Show(shown);
}

void brel_fkey_manager::relayout() {
  for (int i = 0; i < fkey_button_count; i++) {
    // The layout counts from 0, button() from 1.
    const button_rect r = fkey_button_rect(i, x(), y(), height());
    buttons_[i]->set_geometry(r.x, r.y, r.width, r.height);
  }
}

void brel_fkey_manager::theme_changed() {
  // A new panel font changes how much of a label fits: break the labels again.
  for (brel_fkey_button *b : buttons_) b->layout_changed(false);
}
