/*
 * Keeps a command list and a cursor for each connection state, with stores and lookups going to
 * the active list.
 */
#include "input/command_history.h"

command_history::command_history() {
  for (slot_list &list : lists_) {
    list[0] = std::string();
    list[typed_slot] = std::string();
  }
  // Before the first connection the player is offered the word that makes one.
  lists_[0][newest_slot] = std::string("connect");
  saved_cursor_.fill(1);
}

void command_history::switch_to(int list) {
  if (list < 0 || list >= list_count) return;
  // The cursor is saved before active_ changes, or it would land in the new list's entry.
  saved_cursor_[active_] = cursor_;
  active_ = list;
  cursor_ = saved_cursor_[active_];
}

void command_history::store(const std::string &text) {
  slot_list &list = lists_[active_];
  if (!list[newest_slot] || *list[newest_slot] != text) {
    // Runs from slot 99 down so that no entry is overwritten before it has moved; the oldest drops
    // out.
    for (int i = slot_count - 1; i > newest_slot; i--) list[i] = std::move(list[i - 1]);
    list[newest_slot] = text;
  }
  cursor_ = typed_slot;
  list[typed_slot] = std::string();
}

const std::string *command_history::slot(int index) const {
  if (index < 0 || index >= slot_count) return nullptr;
  const std::optional<std::string> &entry = lists_[active_][index];
  return entry ? &*entry : nullptr;
}
