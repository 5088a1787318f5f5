// Routes each complete tagged record to the parts of the client that own it.
// Tag names are matched exactly as received (case-sensitive, whole name) in the
// order of the record table; the first match decides the record's kind.
#pragma once

#include <functional>
#include <vector>

enum class brel_record_kind : int {
  login,
  map,
  walkfail,
  dirs,
  areaname,
  combat,
  ncombat,
  uuid,
  enemyhp,
  group,
  xpp,
  event,
  hp,
  sound,
  bclear,
  window_create,
  append,
  unappend,
  chdiv,
  chudiv,
  divert,
  undivert,
  config,
  skystate,
  icons,
  fkey_button,  // "bf" + number
  hint_button,  // "b" + number
  // Events the session hands on after reading an event record.
  colorflash,  // payload: the words after "colorflash"
  pong,        // number: the round trip in milliseconds
  count,
  none = -1,
};

// One record as its owners see it. The payload is zero-terminated text of at
// most 14999 bytes; length counts its bytes.
struct brel_record {
  brel_record_kind kind = brel_record_kind::none;
  const char *tag = "";
  const char *payload = "";
  int length = 0;
  // The button of fkey_button and hint_button records, the milliseconds of pong.
  int number = 0;
};

// The record's kind by its tag, none when no entry matches. number receives the
// button number of "bf" and "b" tags (0 otherwise).
brel_record_kind match_tagged_record(const char *tag, int *number);
// The table's name for a kind ("login", ..., "bf", "b", "colorflash", "pong").
const char *record_kind_name(brel_record_kind kind);

// The handlers of each kind, called in the order they were attached.
class brel_record_table {
 public:
  using handler = std::function<void(const brel_record &)>;
  using gate = std::function<bool()>;

  void attach(brel_record_kind kind, handler h);
  // Records of this kind reach their handlers only while the gate says yes
  // (sound records while system audio is on).
  void set_gate(brel_record_kind kind, gate g);
  // Hands a record to every handler of its kind.
  void deliver(const brel_record &record) const;

 private:
  std::vector<handler> handlers_[(int)brel_record_kind::count];
  gate gates_[(int)brel_record_kind::count];
};

// Matches one record and delivers it; tags without an entry are logged
// (debug level above 1) and dropped.
void dispatch_tagged_data(const brel_record_table &table, const char *tag, const char *payload, int length);

// The exits mask of a dirs record's two-letter word: ((c0 - 'A') << 5) | (c1 - 'A').
int exits_mask_from_word(const char *word);
