/*
 * Manages the movement buttons as a group: their commands and labels come from a shared table, and
 * the same index selects a button's table entry and its rectangle. Enabling and lighting are
 * independent, so a button can be lit for an exit while it is disabled.
 */
#include "panels/brel_direction_buttons.h"

brel_direction_buttons::brel_direction_buttons(wxWindow *parent, brel_button_host &host)
    : brel_transparent_window(parent) {
  for (brel_command_button *&b : buttons_) b = new brel_command_button(parent, wxID_ANY, host);
}

void brel_direction_buttons::label_buttons() {
  for (int i = 0; i < direction_button_count; i++)
    buttons_[i]->setup(direction_buttons_table[i].label, direction_buttons_table[i].command, false);
  // Set apart from setup, which leaves the lit state alone.
  buttons_[direction_out_index]->set_lit(true);
  disable_all();
}

void brel_direction_buttons::enable_all() {
  for (brel_command_button *b : buttons_) b->enable(true);
}

void brel_direction_buttons::disable_all() {
  for (brel_command_button *b : buttons_) b->enable(false);
}

void brel_direction_buttons::set_exits(int mask) {
  for (int i = 0; i < direction_button_count; i++) {
    const int bit = direction_buttons_table[i].exits_bit;
    // Entries without an exit bit keep their look. Others are repainted on a real change, since
    // set_lit rebuilds the pictures: with mask 5, bit 4 is lit and bit 2 is dim.
    if (bit && buttons_[i]->lit() != ((mask & bit) != 0)) buttons_[i]->set_lit((mask & bit) != 0);
  }
}

void brel_direction_buttons::set_visible(bool shown) {
  // Placing the buttons first keeps them from appearing at old positions.
  if (shown) relayout();
  for (brel_command_button *b : buttons_) b->Show(shown);
}

void brel_direction_buttons::relayout() {
  for (int i = 0; i < direction_button_count; i++) {
    // The buttons are children of the outer parent, so the panel's own position goes into their
    // rectangles.
    const button_rect r = direction_button_rect(i, x(), y());
    buttons_[i]->set_geometry(r.x, r.y, r.width, r.height);
  }
}

void brel_direction_buttons::theme_changed() {
  for (brel_command_button *b : buttons_) b->build_images();
}
