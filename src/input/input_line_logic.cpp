#include "input/input_line_logic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/debug_log.h"
#include "input/input_text.h"
#include "net/login_state.h"

namespace {
constexpr int wheel_scroll_lines = 3;
constexpr int channel_height_max = 80;
constexpr int channel_height_min = 10;
constexpr int input_height_min = 24;
constexpr int history_print_first_slot = 20;
}  // namespace

input_line_logic::input_line_logic(line_edit_control &control, brel_command_target &target, SConfig &config)
    : control_(control), target_(target), config_(config) {}

key_context input_line_logic::make_context(const key_press &press) {
  key_context context;
  context.key_down_pending = key_down_pending_;
  context.last_key_ctrl = last_key_ctrl_;
  context.last_key = last_key_;
  context.keypad_walking = config_.get_keypad_walking() != 0;
  context.cmd_pushthrough = config_.get_cmd_pushthrough() != 0;
  context.locking_scrollback = config_.get_locking_scrollback_enable() != 0;
  context.logged_in = target_.login_state() == LOGIN_LOGGED_IN;

  long last = control_.get_last_position();
  long caret = control_.get_caret();
  long from = 0, to = 0;
  control_.get_selection(&from, &to);
  context.text_empty = last == 0;
  context.has_selection = from != to;
  context.whole_text_selected = last > 0 && from == 0 && to == last;
  context.caret_at_start = caret == 0;
  context.caret_at_end = caret == last;

  context.main_locked = target_.main_is_locked();
  context.main_has_selection = target_.main_has_selection();
  context.channel_locked = target_.channel_is_locked();
  return context;
}

bool input_line_logic::on_key_down(const key_press &press) {
  key_context context = make_context(press);
  key_down_pending_ = true;
  last_key_ctrl_ = press.ctrl;
  last_key_ = press.code;
  const bool to_control = perform(decide_key_action(press, context));
  // A password is never selected: a selection would show it and reach the clipboard.
  if (to_control && masked_ && extends_selection(press)) return false;
  return to_control;
}

bool input_line_logic::extends_selection(const key_press &press) {
  if (press.ctrl && (press.code == 'A' || press.code == '/')) return true;
  if (!press.shift) return false;
  switch (press.code) {
    case key_left: case key_right: case key_up: case key_down:
    case key_home: case key_end: case key_page_up: case key_page_down: return true;
    default: return false;
  }
}

void input_line_logic::drop_selection() {
  long from = 0, to = 0;
  control_.get_selection(&from, &to);
  if (from != to) control_.set_caret(control_.get_caret());
}

void input_line_logic::follow_if_locked() {
  if (target_.main_is_locked()) target_.main_follow();
}

bool input_line_logic::perform(const key_decision &decision) {
  switch (decision.action) {
    case key_action::pass_to_control:
      if (decision.unlock_main) target_.main_follow();
      return true;
    case key_action::consume: break;
    case key_action::walk:
      follow_if_locked();
      target_.send_command(decision.text.c_str(), true);
      break;
    case key_action::selection_to_start: control_.set_caret(0); break;
    case key_action::selection_to_history:
      // The first step only reaches the command that was just sent.
      control_.set_caret(control_.get_last_position());
      history_up();
      history_up();
      break;
    case key_action::copy_selection: copy_selection(); break;
    case key_action::clear_line_and_main_selection:
      clear_input();
      target_.main_clear_selection();
      break;
    case key_action::send_interrupt:
    case key_action::send_suspend:
      clear_input();
      target_.send_raw_line(decision.action == key_action::send_interrupt ? "\x03" : "\x1A");
      target_.main_follow();
      break;
    case key_action::clear_input: clear_input(); break;
    case key_action::paste: manual_clipboard_paste(); break;
    case key_action::toggle_option: toggle_option(decision.option); break;
    case key_action::lock_main: target_.main_lock(); break;
    case key_action::follow_main: target_.main_follow(); break;
    case key_action::follow_channel: target_.channel_follow(); break;
    case key_action::bigger_font: target_.bigger_font(); break;
    case key_action::smaller_font: target_.smaller_font(); break;
    case key_action::change_channel_height: {
      int height = config_.get_channel_window_height() + decision.amount;
      height = decision.amount > 0 ? std::min(height, channel_height_max) : std::max(height, channel_height_min);
      config_.set_channel_window_height(height);
      break;
    }
    case key_action::automap_smaller: target_.automap_smaller(); break;
    case key_action::automap_larger: target_.automap_larger(); break;
    case key_action::change_input_height: {
      int height = config_.get_input_height() + decision.amount;
      if (decision.amount < 0) height = std::max(height, input_height_min);
      config_.set_input_height(height);
      break;
    }
    case key_action::toggle_popup: target_.toggle_popup(decision.amount); break;
    case key_action::send_line:
      follow_if_locked();
      send_line();
      break;
    case key_action::escape_clear:
      clear_input();
      target_.main_clear_selection();
      target_.channel_clear_selection();
      break;
    case key_action::history_up: history_up(); break;
    case key_action::history_down: history_down(); break;
    case key_action::page_up:
      target_.main_lock();
      target_.main_page_up();
      break;
    case key_action::page_down:
      target_.main_lock();
      target_.main_page_down();
      break;
    case key_action::open_find: target_.open_find(); break;
    case key_action::function_key:
      target_.send_command(decision.text.c_str(), false);
      target_.main_follow();
      break;
  }
  return false;
}

void input_line_logic::copy_selection() {
  long from = 0, to = 0;
  control_.get_selection(&from, &to);
  long caret = control_.get_caret();
  if (!masked_) control_.set_clipboard_text(utf8_slice(control_.get_text(), from, to));
  control_.set_caret(caret);
}

void input_line_logic::toggle_option(char_option option) {
  config_.set_option(option, config_.get_option(option) ? 0 : 1);
}

void input_line_logic::on_mouse_wheel(int rotation, int delta) {
  if (rotation == 0) return;
  if (delta < 1) delta = 1;
  int old = wheel_accumulator_;
  // Only the position within a notch matters; keep the sum far from overflow.
  if (std::abs(old) > (1 << 28)) old %= delta;
  wheel_accumulator_ = old + rotation;
  int steps = old / delta - wheel_accumulator_ / delta;
  if (steps < 0) {
    target_.main_lock();
    target_.main_scroll_up(wheel_scroll_lines);
  } else if (steps > 0) {
    target_.main_lock();
    target_.main_scroll_down(wheel_scroll_lines);
  }
}

void input_line_logic::send_line() {
  std::string text = plain_text_by_character(control_.get_text());
  if (text.size() > max_sent_length) text.resize(max_sent_length);
  // A password stays neither in the control nor in the history.
  if (target_.login_state() == LOGIN_LOGGED_IN && config_.get_cmd_pushthrough() && !masked_)
    control_.set_selection(0, control_.get_last_position());
  else
    clear_input();
  if (!text.empty()) history_store(text);
  target_.send_command(text.c_str(), true);
  restore_colors();
}

void input_line_logic::history_store(const std::string &text) {
  if (masked_) return;
  history_.store(text);
}

void input_line_logic::history_up() {
  std::string text = control_.get_text();
  long caret = control_.get_caret();
  if (caret != control_.get_last_position()) {
    control_.set_caret(line_break_before(text, caret));
    return;
  }
  int cursor = history_.cursor();
  if (cursor >= command_history::slot_count - 1 || !history_.slot(cursor) || !history_.slot(cursor + 1)) return;
  if (cursor == command_history::typed_slot) history_.set_typed_text(text);
  history_.set_cursor(cursor + 1);
  control_.set_text(*history_.slot(cursor + 1));
}

void input_line_logic::history_down() {
  std::string text = control_.get_text();
  long caret = control_.get_caret();
  if (caret != control_.get_last_position()) {
    control_.set_caret(line_break_after(text, caret));
    return;
  }
  int cursor = history_.cursor();
  if (cursor < 1) {
    clear_input();
    return;
  }
  if (!history_.slot(cursor)) return;
  if (cursor == command_history::typed_slot) history_.set_typed_text(text);
  history_.set_cursor(cursor - 1);
  if (const std::string *shown = history_.slot(cursor - 1)) control_.set_text(*shown);
}

void input_line_logic::print_history() {
  target_.begin_client_message();
  target_.display_add_text("\nRecent Command History:");
  for (int slot = history_print_first_slot; slot >= command_history::newest_slot; slot--) {
    const std::string *command = history_.slot(slot);
    if (!command) continue;
    char number[16];
    snprintf(number, sizeof number, "\n%2d - ", slot - 1);
    target_.display_add_text(number);
    target_.display_add_text(command->c_str());
  }
  target_.display_add_text("\n");
  target_.display_redraw();
}

void input_line_logic::manual_clipboard_paste() {
  if (get_debug_level() > 1) debug_print("brel_line_edit::manual_clipboard_paste()\n");
  std::string text;
  if (!control_.get_clipboard_text(&text)) return;
  control_.write_text(text);
}

void input_line_logic::paste_event() {
  if (get_debug_level() > 1) debug_print("brel_line_edit::pasteEvent()\n");
  manual_clipboard_paste();
}

void input_line_logic::set_masked() {
  masked_ = true;
  drop_selection();
  restore_colors();
}

void input_line_logic::set_unmasked() {
  masked_ = false;
  restore_colors();
}
