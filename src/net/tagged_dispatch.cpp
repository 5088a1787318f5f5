/*
 * Turns a received tag and payload into a record and hands it to the handlers registered for its
 * kind. The tag decides the kind, and the kind then serves as the index into the handler and gate
 * arrays, so it is range-checked before use. Delivery is synchronous: the gate is asked first,
 * then the handlers run in turn. Decoding a word of exit letters into a bit mask is a separate
 * helper with no shared state.
 */
#include "net/tagged_dispatch.h"

#include <cstring>

#include "support/debug_log.h"
#include "support/string_helpers.h"

namespace {

// The names matched exactly, in the order they are tried.
constexpr struct {
  const char *name;
  brel_record_kind kind;
} exact_names[] = {
    {"login", brel_record_kind::login},
    {"map", brel_record_kind::map},
    {"walkfail", brel_record_kind::walkfail},
    {"dirs", brel_record_kind::dirs},
    {"areaname", brel_record_kind::areaname},
    {"combat", brel_record_kind::combat},
    {"ncombat", brel_record_kind::ncombat},
    {"uuid", brel_record_kind::uuid},
    {"enemyhp", brel_record_kind::enemyhp},
    {"group", brel_record_kind::group},
    {"xpp", brel_record_kind::xpp},
    {"event", brel_record_kind::event},
    {"hp", brel_record_kind::hp},
    {"sound", brel_record_kind::sound},
    {"bclear", brel_record_kind::bclear},
    {"window_create", brel_record_kind::window_create},
    {"append", brel_record_kind::append},
    {"unappend", brel_record_kind::unappend},
    {"chdiv", brel_record_kind::chdiv},
    {"chudiv", brel_record_kind::chudiv},
    {"divert", brel_record_kind::divert},
    {"undivert", brel_record_kind::undivert},
    {"config", brel_record_kind::config},
    {"skystate", brel_record_kind::skystate},
    {"icons", brel_record_kind::icons},
};

// The leading decimal number after a prefix, 0 when there are no digits.
int number_after(const char *text) {
  int value = 0;
  for (const char *p = text; *p >= '0' && *p <= '9'; p++) {
    value = value * 10 + (*p - '0');
    // Stopping here prevents overflow: value is at most 100000000 before a multiplication, so it
    // can reach 1000000009 at most, which fits a 32-bit int. The remaining digits are ignored.
    if (value > 100000000) break;  // far beyond any button number
  }
  return value;
}

}  // namespace

brel_record_kind match_tagged_record(const char *tag, int *number) {
  *number = 0;
  for (const auto &entry : exact_names)
    if (strcmp(tag, entry.name) == 0) return entry.kind;
  // "bf" goes before plain "b". The number must be positive and may be followed by other
  // characters: "bf3" gives 3, "b12x" gives hint button 12, while "b0" and "bf0" match nothing.
  if (tag[0] == 'b' && tag[1] == 'f' && number_after(tag + 2) > 0) {
    *number = number_after(tag + 2);
    return brel_record_kind::fkey_button;
  }
  if (tag[0] == 'b' && number_after(tag + 1) > 0) {
    *number = number_after(tag + 1);
    return brel_record_kind::hint_button;
  }
  return brel_record_kind::none;
}

const char *record_kind_name(brel_record_kind kind) {
  for (const auto &entry : exact_names)
    if (entry.kind == kind) return entry.name;
  switch (kind) {
    case brel_record_kind::fkey_button: return "bf";
    case brel_record_kind::hint_button: return "b";
    case brel_record_kind::colorflash: return "colorflash";
    case brel_record_kind::pong: return "pong";
    default: return "";
  }
}

void brel_record_table::attach(brel_record_kind kind, handler h) {
  // The range check keeps none (-1) and count from indexing outside the array; an empty handler is
  // dropped because calling it later would throw.
  if (kind >= brel_record_kind::login && kind < brel_record_kind::count && h) handlers_[(int)kind].push_back(std::move(h));
}

void brel_record_table::set_gate(brel_record_kind kind, gate g) {
  // A later gate replaces the earlier one, and an empty function removes it, which leaves the kind
  // open.
  if (kind >= brel_record_kind::login && kind < brel_record_kind::count) gates_[(int)kind] = std::move(g);
}

void brel_record_table::deliver(const brel_record &record) const {
  if (record.kind < brel_record_kind::login || record.kind >= brel_record_kind::count) return;
  const int k = (int)record.kind;
  // The gate is asked once per record, before the first handler. Handlers must not attach to the
  // same kind while they run, since growing the vector would invalidate this loop.
  if (gates_[k] && !gates_[k]()) return;
  for (const handler &h : handlers_[k]) h(record);
}

void dispatch_tagged_data(const brel_record_table &table, const char *tag, const char *payload, int length) {
  if (!tag) return;
  brel_record record;
  record.kind = match_tagged_record(tag, &record.number);
  if (record.kind == brel_record_kind::none) {
    if (get_debug_level() > 1) debug_print("Warning in brel_mw::process_tagged_data(), no handler for tag '%s'.\n", tag);
    return;
  }
  // The record borrows the caller's pointers, so a handler that needs the text after it returns
  // must copy it.
  record.tag = tag;
  record.payload = payload ? payload : "";
  // A null payload becomes empty text, and its length is forced to 0 so the two agree.
  record.length = payload ? length : 0;
  table.deliver(record);
}

int exits_mask_from_word(const char *word) {
  // -1 means no word was given, which callers can tell apart from 0, a word without exits.
  if (!word || !word[0]) return -1;
  // Each letter 'A'..'`' carries five exit bits; any other byte carries none,
  // so the mask never goes negative or beyond its ten bits.
  auto bits = [](char c) { return (c >= 'A' && c <= '`') ? c - 'A' : 0; };
  // A one-letter word gets 'A' as its second letter, leaving the low five bits clear: "B" gives
  // 32, and "BC" gives (1 << 5) | 2 = 34.
  const char c1 = is_word_end(word[1]) ? 'A' : word[1];
  return ((bits(word[0]) << 5) | bits(c1)) & 0x3FF;
}
