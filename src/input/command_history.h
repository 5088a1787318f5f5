// The input line's three command histories: one for each connection state
// (disconnected, connecting, logged in). Each list has 100 slots: slot 0 is the
// empty entry below the typed line, slot 1 keeps what was typed before the player
// started walking through the list, and slots 2..99 hold commands, newest in 2.
#pragma once

#include <array>
#include <optional>
#include <string>

class command_history {
 public:
  static constexpr int list_count = 3;
  static constexpr int slot_count = 100;
  static constexpr int newest_slot = 2;
  static constexpr int typed_slot = 1;

  command_history();

  // Saves the cursor of the active list and restores that of the new one.
  // Lists outside 0..2 are ignored.
  void switch_to(int list);
  int active_list() const { return active_; }

  // Stores a command in slot 2 unless slot 2 already holds exactly this text;
  // either way the cursor returns to 1 and slot 1 empties.
  void store(const std::string &text);

  // The slot's text in the active list, or null when the slot is empty.
  const std::string *slot(int index) const;
  void set_typed_text(const std::string &text) { lists_[active_][typed_slot] = text; }

  int cursor() const { return cursor_; }
  void set_cursor(int cursor) { cursor_ = cursor; }

 private:
  using slot_list = std::array<std::optional<std::string>, slot_count>;
  std::array<slot_list, list_count> lists_;
  std::array<int, list_count> saved_cursor_;
  int cursor_ = 1;
  int active_ = 0;
};
