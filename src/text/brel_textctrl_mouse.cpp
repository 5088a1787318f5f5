/*
 * Turns mouse events into scrolling of the owning display and into a selection kept in the shared
 * text model. on_mouse() sorts the events: a press sets anchor and cursor together, motion moves
 * the cursor alone, and once the two differ normalize_and_copy() orders them into start and end,
 * fills the clipboard and redraws. A drag above or below the control leaves a speed in
 * autoscroll_rate_, which autoscroll_step() applies on later animation ticks, so scrolling goes on
 * while the pointer rests.
 */
#include "text/brel_textctrl_mouse.h"

#include "support/debug_log.h"
#include "text/brel_ansi_display_scroll.h"
#include "text/brel_textctrl_selection.h"
#include "text/url_finder.h"

brel_textctrl_mouse::brel_textctrl_mouse(brel_textctrl_model &text, animation_state &animation,
                                         brel_textctrl_mouse_host &host)
    : text_(text), animation_(animation), host_(host) {}

void brel_textctrl_mouse::hit(int x, int y, int *line, int *offset) const {
  translate_xy_to_line_and_offset(text_, x, y, line, offset);
}

void brel_textctrl_mouse::set_cursor(int x, int y) {
  brel_text_selection &s = text_.selection();
  hit(x, y, &s.cursor_line, &s.cursor_offset);
}

void brel_textctrl_mouse::keep_autoscrolling() {
  // Read before restart(), which makes the state active: start_animation() is wanted only when
  // nothing was running yet. A higher step count already set, such as by the colour flash, is not
  // cut down.
  const bool had_steps = animation_.active();
  if (animation_.remaining_steps < autoscroll_steps) animation_.restart(autoscroll_steps, autoscroll_step_ms);
  if (!had_steps) host_.start_animation();
}

void brel_textctrl_mouse::on_mouse(const brel_mouse_input &event) {
  // Each event stops the drag scrolling first; a motion still outside sets the rate again below,
  // one back inside leaves it at 0.
  autoscroll_rate_ = 0;
  const bool left_release = event.kind == brel_mouse_input::left_release;
  const bool wheel_turned = event.kind == brel_mouse_input::wheel && event.wheel_rotation != 0;
  if (!event.left_down && !event.right_or_middle_down && !wheel_turned && !left_release) return;
  if (ignore_until_left_up_) {
    // The press opened a link; the rest of it is not a selection.
    if (left_release) ignore_until_left_up_ = false;
    return;
  }
  if (event.kind == brel_mouse_input::wheel) {
    // Only the sign of notches is used, so an event worth several notches still scrolls
    // wheel_lines once.
    const int notches = wheel_notches(wheel_accumulator_, event.wheel_rotation, event.wheel_delta);
    if (owner_ && notches != 0) {
      owner_->lock();
      if (notches < 0) {
        owner_->scroll_up(brel_ansi_display_scroll::wheel_lines);
      } else {
        owner_->scroll_down(brel_ansi_display_scroll::wheel_lines);
      }
    }
    return;
  }
  if (event.right_or_middle_down) {
    if (owner_) owner_->follow();
    return;
  }
  if (!event.left_down && !left_release) return;

  brel_text_selection &s = text_.selection();
  int line = 0, offset = 0;
  // Left of the control: the end of the line above.
  if (event.x < 0) {
    hit(text_.client_width(), event.y - text_.line_height(), &line, &offset);
  } else {
    hit(event.x, event.y, &line, &offset);
  }

  if (event.kind == brel_mouse_input::left_press) {
    // Asked before any selection state changes: a press that opens an address starts no drag and
    // does not capture the mouse.
    if (url_clicked_on(line, offset)) return;
    selecting_ = true;
    s.has_selection = false;
    s.anchor_line = s.cursor_line = line;
    s.anchor_offset = s.cursor_offset = offset;
    text_.refresh();
    host_.capture_mouse();
  } else if (event.kind == brel_mouse_input::motion) {
    // Only a drag that began with a press here moves the selection.
    if (!selecting_) return;
    s.cursor_line = line;
    s.cursor_offset = offset;
    const int height = text_.client_height();
    const int line_height = text_.line_height();
    if (event.y < 0) {
      // Lines per scroll grow with the distance outside. With line height 16 and height 400, y =
      // -50 gives -50 * 2 * 16 / 400 = -4, while y = -12 truncates to 0 and does not scroll yet.
      autoscroll_rate_ = (int)((long long)event.y * 2 * line_height / height);
      set_cursor(0, 0);
      keep_autoscrolling();
    } else if (event.y > height) {
      autoscroll_rate_ = (int)((long long)(event.y - height) * 2 * line_height / height);
      set_cursor(0, 2 * height);
      keep_autoscrolling();
    } else if (owner_ && (s.anchor_line != s.cursor_line || s.anchor_offset != s.cursor_offset)) {
      owner_->lock();
    }
  } else if (left_release && selecting_) {
    selecting_ = false;
    s.cursor_line = line;
    s.cursor_offset = offset;
    host_.release_mouse();
  }

  // A click without movement keeps both ends equal and copies nothing. Once set, has_selection
  // survives a drag back to the anchor, which then selects one character because both ends are
  // inclusive.
  if (s.anchor_line != s.cursor_line || s.anchor_offset != s.cursor_offset) s.has_selection = true;
  if (s.has_selection) normalize_and_copy();
}

void brel_textctrl_mouse::mouse_event_handler() {
  if (get_debug_level() > 1) debug_print("brel_textctrl::mouse_event_handler()\n");
  brel_text_selection &s = text_.selection();
  if (s.has_selection) normalize_and_copy();
  s.has_selection = false;
  selecting_ = false;
  text_.refresh();
}

bool brel_textctrl_mouse::autoscroll_step() {
  // Acts when 1, 5, 9 or 13 steps remain. At 1 the count goes back to 4, so the ticks keep coming
  // for as long as the rate is not 0.
  if (autoscroll_rate_ == 0 || animation_.remaining_steps % 4 != 1) return false;
  if (animation_.remaining_steps < 4) animation_.restart(4, autoscroll_step_ms);
  if (owner_) {
    owner_->lock();
    if (autoscroll_rate_ < 0) {
      owner_->scroll_up(-autoscroll_rate_);
      // Set again after scrolling, because other lines now stand at the top edge.
      set_cursor(0, 0);
    } else {
      owner_->scroll_down(autoscroll_rate_);
      set_cursor(0, 4 * text_.client_height());
    }
  }
  brel_text_selection &s = text_.selection();
  if (s.anchor_line != s.cursor_line || s.anchor_offset != s.cursor_offset) s.has_selection = true;
  if (s.has_selection) normalize_and_copy();
  return true;
}

void brel_textctrl_mouse::normalize_and_copy() {
  brel_text_selection &s = text_.selection();
  // Compares line first, then offset: anchor (7, 3) with cursor (5, 10) gives start (5, 10) and
  // end (7, 3). Anchor and cursor stay as they are, so a drag can cross the anchor and come back.
  const bool anchor_first =
      s.anchor_line < s.cursor_line || (s.anchor_line == s.cursor_line && s.anchor_offset <= s.cursor_offset);
  s.start_line = anchor_first ? s.anchor_line : s.cursor_line;
  s.start_offset = anchor_first ? s.anchor_offset : s.cursor_offset;
  s.end_line = anchor_first ? s.cursor_line : s.anchor_line;
  s.end_offset = anchor_first ? s.cursor_offset : s.anchor_offset;
  copy_selection_to_clipboard();
  text_.refresh();
}

void brel_textctrl_mouse::copy_selection_to_clipboard() {
  std::string text;
  // When a line of the selection no longer exists, the clipboard keeps its former content.
  if (textctrl_selection_text(text_, text_.selection(), &text)) host_.set_clipboard_text(text);
}

bool brel_textctrl_mouse::url_clicked_on(int line, int offset) {
  if (!host_.url_hotlinking()) return false;
  if (line < 0 || line > text_.last_line()) {
    if (line != 0 && get_debug_level() > 1) debug_print("Error in url_clicked_on(), null line %d.\n", line);
    return false;
  }
  std::string address;
  int first = 0, last = 0;
  if (!find_url_at(textctrl_line_text(text_, line), offset, &address, &first, &last)) return false;
  host_.open_url(address);
  brel_text_selection &s = text_.selection();
  // The address becomes an ordinary selection with the anchor at its first character.
  // ignore_until_left_up_ then keeps the rest of this press from changing it.
  s.start_line = s.anchor_line = s.end_line = s.cursor_line = line;
  s.start_offset = s.anchor_offset = first;
  s.end_offset = s.cursor_offset = last;
  s.has_selection = true;
  copy_selection_to_clipboard();
  text_.refresh();
  ignore_until_left_up_ = true;
  return true;
}
