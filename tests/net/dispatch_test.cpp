#include <gtest/gtest.h>

#include <cstring>

#include "support/debug_log.h"
#include "net/recording_tag_handlers.h"
#include "support/test_env.h"

namespace {

std::vector<std::string> dispatch(const char *tag, const char *payload, bool audio = true) {
  recording_tag_handlers handlers;
  handlers.audio = audio;
  dispatch_tagged_data(handlers, tag, payload, (int)strlen(payload));
  return handlers.calls;
}

using calls = std::vector<std::string>;

TEST(TaggedDispatch, RoutesEachTagToItsOwner) {
  struct row {
    const char *tag, *payload;
    calls expected;
  } rows[] = {
      {"login", "Tom\nmore text", {"login:Tom"}},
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
      {"b3", "Look", {"hint:3 Look"}},
      {"bf3", "Flee", {"fkey:3 Flee"}},
      {"bf12x", "F", {"fkey:12 F"}},
      {"b0", "x", {}},
      {"bx", "x", {}},
      {"bf", "x", {}},
      {"Login", "Tom", {}},
      {"LOGIN", "Tom", {}},
      {"hp ", "1", {}},
  };
  for (const row &r : rows) EXPECT_EQ(dispatch(r.tag, r.payload), r.expected) << "tag '" << r.tag << "'";
}

TEST(TaggedDispatch, Events) {
  EXPECT_EQ(dispatch("event", "skpong"), calls{"pong"});
  EXPECT_EQ(dispatch("event", "skpong "), calls{});
  EXPECT_EQ(dispatch("event", "newcreate"), calls{"newcreate"});
  EXPECT_EQ(dispatch("event", "logoff"), calls{"logoff"});
  EXPECT_EQ(dispatch("event", "COLORFLASH ff0000 000000 10"), calls{"colorflash:ff0000 000000 10"});
  EXPECT_EQ(dispatch("event", "colorflash"), calls{"colorflash"});
}

TEST(TaggedDispatch, DirsEnableAndExitsMask) {
  EXPECT_EQ(dispatch("dirs", "on AB"), calls{"dirs:1 1"});
  EXPECT_EQ(dispatch("dirs", "OFF BA"), calls{"dirs:0 32"});
  EXPECT_EQ(dispatch("dirs", "on"), calls{"dirs:1 -1"});
  // A bad first word still applies the exits.
  EXPECT_EQ(dispatch("dirs", "maybe QA"), calls{"dirs:-1 512"});
  EXPECT_EQ(exits_mask_from_word("Q`"), (16 << 5) | ('`' - 'A'));
}

TEST(TaggedDispatch, SoundOnlyWhileAudioIsOn) { EXPECT_EQ(dispatch("sound", "door", false), calls{}); }

TEST(TaggedDispatch, UnknownTagsAndEventsAreLogged) {
  std::string log = skiff_test::capture_debug_log();
  set_debug_level(2);
  dispatch("Login", "Tom");
  dispatch("event", "skpong ");
  dispatch("dirs", "maybe AB");
  set_debug_level(1);
  brel_client_debug_logfile_close();
  EXPECT_EQ(skiff_test::read_file(log),
            "Warning in brel_mw::process_tagged_data(), no handler for tag 'Login'.\n"
            "Warning in brel_mw::process_tagged_data(), got unhandled event 'skpong '.\n"
            "Warning in brel_mw::process_tagged_data(), bad dirs string 'maybe AB'.\n");
}

}  // namespace
