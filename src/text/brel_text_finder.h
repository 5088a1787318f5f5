// Finding a pattern in a text control's stored text, ignoring the case of A to
// Z. The scan reads the stored chunks in place (no copy, no allocation): a
// match may run over chunk ends (a colour change inside a word) and over wrap
// points, since neither is in the stored text. Every position where the
// pattern occurs counts, overlapping ones too, so stepping through matches and
// counting them agree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/brel_textctrl_layout.h"
#include "text/brel_textctrl_store.h"

struct brel_text_match {
  brel_text_position start;  // first character (never at a chunk's end)
  uint32_t length = 0;       // characters, possibly over several chunks
};

inline bool operator<(const brel_text_position &a, const brel_text_position &b) {
  return a.chunk != b.chunk ? a.chunk < b.chunk : a.offset < b.offset;
}
inline bool operator==(const brel_text_position &a, const brel_text_position &b) {
  return a.chunk == b.chunk && a.offset == b.offset;
}

// Past the last stored character.
inline brel_text_position text_end_position(const brel_textctrl_store &store) {
  return brel_text_position{(uint32_t)store.chunk_count(), 0};
}

class brel_text_finder {
 public:
  // The pattern as typed: bytes from 0x80 up become the plain characters the
  // control stores for them, so a typed accented letter finds its stored form.
  explicit brel_text_finder(std::string_view pattern);

  bool empty() const { return pattern_.empty(); }
  size_t length() const { return pattern_.size(); }

  // The newest match that starts before limit.
  bool find_before(const brel_textctrl_store &store, brel_text_position limit, brel_text_match *match) const;
  // The oldest match that starts at or after from.
  bool find_from(const brel_textctrl_store &store, brel_text_position from, brel_text_match *match) const;
  // Matches that start at or after from and end within the stored text.
  // resume (optional) gets the first start that could still become a match
  // when more text is appended: counting again from there counts only new ones.
  size_t count_from(const brel_textctrl_store &store, brel_text_position from,
                    brel_text_position *resume = nullptr) const;

 private:
  // Whether the pattern stands at (chunk, offset), read over chunk ends: 1
  // yes, 0 no, -1 the stored text ends before it could tell.
  int matches_at(const brel_textctrl_store &store, uint32_t chunk, uint32_t offset) const;
  // Calls found(offset) for every start in [from, to) of the chunk whose
  // pattern lies inside the chunk, in ascending order (descending when
  // backwards); found returns false to stop. Returns false when stopped.
  template <typename F>
  bool scan_inside(std::string_view text, size_t from, size_t to, bool backwards, F &&found) const;

  std::string pattern_;  // folded to lower case
};
