// The group display's state: the members of the player's group as the last
// group record listed them, one line each, and the row heights that size the
// panel. Display-free, so tests feed it records directly.
#pragma once

#include <string>
#include <vector>

// How a member's row is drawn.
enum group_member_kind : int {
  GROUP_MEMBER_FULL = 0,       // health, mana and movement bars
  GROUP_MEMBER_SHORT = 1,      // health and movement; listed with a leading "."
  GROUP_MEMBER_SEPARATED = 2,  // a short row after the separator; leading "-"
};

struct brel_group_member {
  int hp = 0, max_hp = 0;
  int mana = 0, max_mana = 0;
  int movement = 0, max_movement = 0;
  int kind = GROUP_MEMBER_FULL;
  std::string name;  // at most group_name_limit characters
};

inline constexpr int group_name_limit = 5999;
// Rows shown at most; a longer list is cut and the panel says how many were left out.
inline constexpr int group_member_limit = 16;

// One line of a group record (up to its line feed): six numbers, then the
// name. False when a number is missing or malformed; bad_offset is then the
// index (0..5) of the word that failed.
bool parse_group_line(const char *line, brel_group_member &member, int *bad_offset = nullptr);

class group_display_model {
 public:
  // Replaces the list from a group record. Lines are read until the first bad
  // one; the members before it stay. True when at least one member was read.
  bool update(const char *payload);
  void clear();

  const std::vector<brel_group_member> &members() const { return members_; }
  // Well-formed lines beyond group_member_limit (not shown).
  int omitted() const { return omitted_; }
  bool empty() const { return members_.empty(); }

  // Row heights from the height of "Abcdefg" in the panel font.
  void set_text_height(int text_height);
  int full_row_height() const { return full_row_height_; }
  int short_row_height() const { return short_row_height_; }
  int row_height(const brel_group_member &member) const {
    return member.kind == GROUP_MEMBER_FULL ? full_row_height_ : short_row_height_;
  }
  // The pixel height that holds the rows (and the note on omitted members).
  int required_height() const;
  // The member whose row holds pointer row y, or null.
  const brel_group_member *member_at(int y) const;

 private:
  std::vector<brel_group_member> members_;
  int omitted_ = 0;
  int full_row_height_ = 24;
  int short_row_height_ = 13;
};
