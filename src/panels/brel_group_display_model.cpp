/*
 * Turns group records into a list of members and works out the pixel rows for them. update cuts
 * the payload into lines and has parse_group_line read each one; required_height and member_at
 * then derive sizes and hits from the stored list and the two row heights. Nothing here draws.
 */
#include "panels/brel_group_display_model.h"

#include <cstring>
#include <string_view>

#include "support/debug_log.h"
#include "support/string_helpers.h"

namespace {

// The word after the one at text, staying inside the line.
const char *next_word_in_line(const char *text) {
  while (*text == ' ' || *text == '\t') text++;
  while (*text && *text != ' ' && *text != '\t') text++;
  while (*text == ' ' || *text == '\t') text++;
  return text;
}

std::string short_row_name(std::string_view text) {
  size_t end = text.find_first_of("\r");
  if (end != std::string_view::npos) text = text.substr(0, end);
  // One trailing mark is dropped, so "Bob--" becomes "Bob-". Full rows keep theirs.
  if (!text.empty() && (text.back() == '.' || text.back() == '-')) text.remove_suffix(1);
  return std::string(text.substr(0, group_name_limit));
}

std::string full_row_name(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return std::string(text.substr(0, group_name_limit));
}

}  // namespace

bool parse_group_line(const char *line, brel_group_member &member, int *bad_offset) {
  const char *end = strchr(line, '\n');
  // Parsed within its own line, so a short line never borrows from the next.
  const std::string text(line, end ? (size_t)(end - line) : strlen(line));
  int values[6];
  const char *word = text.c_str();
  while (*word == ' ' || *word == '\t') word++;
  for (int i = 0; i < 6; i++) {
    if (!parse_number(word, &values[i])) {
      if (bad_offset) *bad_offset = i;
      return false;
    }
    // After the sixth number word stands at the name or its leading mark. "100 120 50 60 80 90
    // -Bob" gives hp 100 of 120, a separated row and the name "Bob".
    word = next_word_in_line(word);
  }
  member = brel_group_member{values[0], values[1], values[2], values[3], values[4], values[5], GROUP_MEMBER_FULL, {}};
  if (*word == '-' || *word == '.') {
    member.kind = *word == '-' ? GROUP_MEMBER_SEPARATED : GROUP_MEMBER_SHORT;
    member.name = short_row_name(word + 1);
  } else {
    member.name = full_row_name(word);
  }
  return true;
}

bool group_display_model::update(const char *payload) {
  // The old list goes first, so a null payload or a bad first line leaves the model empty.
  clear();
  if (!payload) return false;
  const char *line = payload;
  while (*line) {
    brel_group_member member;
    int bad = 0;
    if (!parse_group_line(line, member, &bad)) {
      if (get_debug_level() > 1)
        debug_print("brel_group_display::parse_update_line() - bad value at offset %d.\n", bad);
      break;
    }
    // Reading goes on past the limit to get the count right: 19 good lines store 16 members and
    // set omitted_ to 3.
    if ((int)members_.size() < group_member_limit)
      members_.push_back(std::move(member));
    else
      omitted_++;
    const char *next = strchr(line, '\n');
    if (!next) break;
    line = next + 1;
  }
  return !members_.empty();
}

void group_display_model::clear() {
  members_.clear();
  omitted_ = 0;
}

void group_display_model::set_text_height(int text_height) {
  // A text height of 15 gives short rows of 13 and full rows of 2 * 13 - 2 = 24.
  short_row_height_ = text_height - 2;
  full_row_height_ = 2 * short_row_height_ - 2;
}

int group_display_model::required_height() const {
  int full = 0, others = 0;
  for (const brel_group_member &m : members_) (m.kind == GROUP_MEMBER_FULL ? full : others)++;
  // Each row has one pixel after it and one lies above the first. With heights 24 and 13, two full
  // rows and a short one need 48 + 13 + 3 + 1 = 65, and 71 with the extra six.
  int height = full * full_row_height_ + others * short_row_height_ + full + others + 1;
  if (others > 0) height += 6;
  if (omitted_ > 0) height += short_row_height_ + 1;
  return height;
}

const brel_group_member *group_display_model::member_at(int y) const {
  int remaining = y - 1;
  bool separator_passed = false;
  for (const brel_group_member &m : members_) {
    if (remaining < 0) break;
    if (m.kind == GROUP_MEMBER_SEPARATED && !separator_passed) {
      remaining -= 3;
      separator_passed = true;
    }
    const int rh = row_height(m);
    // The gap pixel below a row counts as part of it: with full rows of 24, y 1 to 25 hits the
    // first member and y 26 the second. A y of 0 starts out negative and gives null.
    if (rh >= remaining) return remaining >= 0 ? &m : nullptr;
    remaining -= rh + 1;
  }
  return nullptr;
}
