/*
 * Fills the hint buttons from server records or with the client's defaults, and stacks the ones in
 * use. A button counts as set while its image state is not disabled, and relayout reads that state
 * to decide what to show and where. Records and clearing run the layout themselves; set_defaults
 * does not.
 */
#include "panels/brel_hint_buttons.h"

#include "panels/button_layout.h"

brel_hint_buttons::brel_hint_buttons(wxWindow *parent, brel_button_host &host) : brel_transparent_window(parent) {
  // The loop variable is a reference to the pointer, so each new button lands in the array.
  for (brel_command_button *&b : buttons_) {
    b = new brel_command_button(parent, wxID_ANY, host);
    b->Show(false);
  }
}

void brel_hint_buttons::setup_button(const char *tag, const char *payload) {
  const button_record record = read_hint_record(tag, payload);
  if (record.action == button_record_action::bogus) {
    warn_bogus_hint_number(record.number);
    return;
  }
  if (record.action == button_record_action::ignore) return;
  brel_command_button *b = button(record.number);
  if (record.action == button_record_action::set) {
    b->setup(record.label.c_str(), record.command.c_str(), true, command_origin::server);
    b->set_lit(true);
  } else {
    b->setup("", nullptr, false);
    b->set_lit(false);
  }
  relayout();
}

void brel_hint_buttons::clear_buttons() {
  for (brel_command_button *b : buttons_) b->clear();
  relayout();
}

void brel_hint_buttons::set_defaults() {
  // No origin is passed here, unlike for commands that come in server records.
  button(1)->setup("Connect", "connect", true);
  button(1)->set_lit(true);
  button(hint_button_count)->setup("Quit", "quit", true);
  button(hint_button_count)->set_lit(true);
}

void brel_hint_buttons::flash() {
  for (brel_command_button *b : buttons_) b->start_flash();
}

void brel_hint_buttons::set_visible(bool shown) {
  if (shown) {
    // Unset buttons must stay hidden, so relayout does the showing. It returns at once while
    // visible() is false, which therefore has to be true by now.
    relayout();
    return;
  }
  for (brel_command_button *b : buttons_) b->Show(false);
}

void brel_hint_buttons::relayout() {
  // Records that arrive while hidden still change the buttons; the next layout picks them up.
  if (!visible()) return;
  bool set[hint_button_count];
  for (int i = 0; i < hint_button_count; i++) set[i] = buttons_[i]->image_state() != IMAGE_STATE_DISABLED;
  button_rect rects[hint_button_count];
  hint_button_rects(set, x(), y(), rects);
  for (int i = 0; i < hint_button_count; i++) {
    buttons_[i]->Show(set[i]);
    if (!set[i]) continue;
    buttons_[i]->set_geometry(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    buttons_[i]->refresh();
  }
}

void brel_hint_buttons::theme_changed() {
  for (brel_command_button *b : buttons_) b->build_images();
}
