/*
 * Checks how a tag and its payload become calls on record handlers, and how a short word becomes a
 * bit mask of exits. The routing, audio and logging tests go through a helper that builds a fresh
 * recording table, dispatches one tag and returns the handler calls as strings, so rows cannot
 * affect one another through the table. The attach-order test uses a bare table instead.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/debug_log.h"
#include "net/recording_record_table.h"
#include "support/test_env.h"

namespace {

// The payload length comes from strlen, so a payload with a zero byte inside cannot be tested
// through this helper.
std::vector<std::string> dispatch(const char *tag, const char *payload, bool audio = true) {
  recording_record_table records;
  records.table.set_gate(brel_record_kind::sound, [audio] { return audio; });
  dispatch_tagged_data(records.table, tag, payload, (int)strlen(payload));
  return records.calls;
}

using calls = std::vector<std::string>;

// An empty expected list means no handler ran. Names match exactly, including case and a trailing
// space. The b and bf tags carry a number after the prefix: "bf12x" gives 12 and ignores the x,
// while "b0", "bx" and "bf" are dropped.
TEST(TaggedDispatch, RoutesEachTagToItsOwner) {
  struct row {
    const char *tag, *payload;
    calls expected;
  } rows[] = {
      {"login", "Tom\nmore text", {"login:Tom\nmore text"}},
      {"login", "", {"login"}},
      {"map", "abc", {"map:abc/3"}},
      {"walkfail", "x", {"walkfail:x/1"}},
      {"areaname", "Town", {"areaname:Town"}},
      {"combat", "", {"combat"}},
      {"ncombat", "", {"ncombat"}},
      {"uuid", "1234", {"uuid:1234"}},
      {"enemyhp", "50 rat", {"enemyhp:50 rat"}},
      {"group", "1 2 3 4 5 6 Bob", {"group:1 2 3 4 5 6 Bob"}},
      {"xpp", "1 2", {"xpp:1 2"}},
      {"hp", "412 500 80 100 210 210", {"hp:412 500 80 100 210 210"}},
      {"sound", "door", {"sound:door"}},
      {"bclear", "", {"bclear"}},
      {"window_create", "w", {"window_create:w"}},
      {"append", "inv", {"append:inv"}},
      {"unappend", "", {"unappend"}},
      {"chdiv", "gossip", {"chdiv:gossip"}},
      {"chudiv", "", {"chudiv"}},
      {"divert", "inv", {"divert:inv"}},
      {"undivert", "", {"undivert"}},
      {"config", "wrap on", {"config:wrap on"}},
      {"skystate", "3", {"skystate:3"}},
      {"icons", "1 0", {"icons:1 0"}},
      {"b3", "Look", {"b:3 Look"}},
      {"bf3", "Flee", {"bf:3 Flee"}},
      {"bf12x", "F", {"bf:12 F"}},
      {"event", "skpong", {"event:skpong"}},
      {"dirs", "on AB", {"dirs:on AB"}},
      {"b0", "x", {}},
      {"bx", "x", {}},
      {"bf", "x", {}},
      {"Login", "Tom", {}},
      {"LOGIN", "Tom", {}},
      {"hp ", "1", {}},
  };
  for (const row &r : rows) EXPECT_EQ(dispatch(r.tag, r.payload), r.expected) << "tag '" << r.tag << "'";
}

// The first character fills the upper five bits and the second the lower five, as distances from
// 'A'. "BA" is 1 shifted left by 5, or 32; a lone "Q" is 16 * 32 = 512; '`' is 31, the largest
// five-bit value. An empty word gives -1, distinct from a mask of 0.
TEST(TaggedDispatch, ExitsMaskFromWord) {
  EXPECT_EQ(exits_mask_from_word("AB"), 1);
  EXPECT_EQ(exits_mask_from_word("BA"), 32);
  EXPECT_EQ(exits_mask_from_word("Q"), 16 << 5);
  EXPECT_EQ(exits_mask_from_word("Q`"), (16 << 5) | ('`' - 'A'));
  EXPECT_EQ(exits_mask_from_word(""), -1);
  // Only 'A'..'`' carry exits: other bytes add nothing and the mask keeps to ten bits.
  EXPECT_EQ(exits_mask_from_word("``"), 1023);
  EXPECT_EQ(exits_mask_from_word("@A"), 0);
  EXPECT_EQ(exits_mask_from_word("zB"), 1);
  EXPECT_EQ(exits_mask_from_word("a~"), 0);
  EXPECT_EQ(exits_mask_from_word("\xff\x80"), 0);
  EXPECT_EQ(exits_mask_from_word("B\x01"), 32);
}

TEST(TaggedDispatch, EveryHandlerOfAKindInAttachOrder) {
  brel_record_table table;
  std::string order;
  table.attach(brel_record_kind::hp, [&](const brel_record &) { order += "a"; });
  table.attach(brel_record_kind::hp, [&](const brel_record &) { order += "b"; });
  table.attach(brel_record_kind::xpp, [&](const brel_record &) { order += "x"; });
  dispatch_tagged_data(table, "hp", "1", 1);
  EXPECT_EQ(order, "ab");
}

TEST(TaggedDispatch, SoundOnlyWhileAudioIsOn) { EXPECT_EQ(dispatch("sound", "door", false), calls{}); }

// Level 2 is in force just around the two calls, and the log is closed before it is read back.
// "hp" has a handler, so the exact comparison also shows that it adds no line.
TEST(TaggedDispatch, UnknownTagsAreLogged) {
  std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  dispatch("Login", "Tom");
  dispatch("hp", "1");
  set_debug_level(1);
  brel_client_debug_logfile_close();
  EXPECT_EQ(skiff_test::read_file(log),
            "Warning in brel_mw::process_tagged_data(), no handler for tag 'Login'.\n");
}

}  // namespace
