// A brel_tag_handlers that writes every call as one line of text.
#pragma once

#include <string>
#include <vector>

#include "net/tagged_dispatch.h"

// Each handler passes its name and arguments to add, which appends one line to calls, so a test
// can compare the whole sequence, order included, with a list of strings. Numbers are written out
// in decimal in front of the text.
class recording_tag_handlers : public brel_tag_handlers {
 public:
  std::vector<std::string> calls;
  // The answer system_audio_enabled gives. A test may change it before dispatching; the question
  // itself is not recorded.
  bool audio = true;

  void on_login(const char *name) override { add("login", name); }
  void on_colorflash(const char *words) override { add("colorflash", words); }
  void on_pong() override { add("pong"); }
  void on_newcreate() override { add("newcreate"); }
  void on_logoff() override { add("logoff"); }
  void on_dirs(int enable, int mask) override { add("dirs", std::to_string(enable) + " " + std::to_string(mask)); }
  void on_channel_divert(const char *c) override { add("chdiv", c); }
  void on_channel_undivert() override { add("chudiv"); }
  void on_popup_divert(const char *n) override { add("divert", n); }
  void on_popup_undivert() override { add("undivert"); }
  void on_popup_append(const char *n) override { add("append", n); }
  void on_popup_unappend() override { add("unappend"); }
  // The length is written as it was passed, not measured again, so a wrong one shows: "abc" with 3
  // gives "map:abc/3".
  void on_map(const char *p, int length) override { add("map", std::string(p) + "/" + std::to_string(length)); }
  void on_walkfail(const char *p, int length) override {
    add("walkfail", std::string(p) + "/" + std::to_string(length));
  }
  void on_areaname(const char *p) override { add("areaname", p); }
  void on_combat() override { add("combat"); }
  void on_ncombat() override { add("ncombat"); }
  void on_uuid(const char *p) override { add("uuid", p); }
  void on_enemyhp(const char *p) override { add("enemyhp", p); }
  void on_group(const char *p) override { add("group", p); }
  void on_xpp(const char *p) override { add("xpp", p); }
  void on_hp(const char *p) override { add("hp", p); }
  void on_sound(const char *p) override { add("sound", p); }
  bool system_audio_enabled() override { return audio; }
  void on_bclear() override { add("bclear"); }
  void on_window_create(const char *p) override { add("window_create", p); }
  void on_config(const char *p) override { add("config", p); }
  void on_skystate(const char *p) override { add("skystate", p); }
  void on_icons(const char *p) override { add("icons", p); }
  // With an empty text the number and the space remain, as in "fkey:3 ", because the argument is
  // not empty.
  void on_fkey_button(int n, const char *p) override { add("fkey", std::to_string(n) + " " + p); }
  void on_hint_button(int n, const char *p) override { add("hint", std::to_string(n) + " " + p); }

 private:
  // An empty argument drops the colon too, so on_login("") is recorded as "login".
  void add(const char *what, const std::string &arg = "") { calls.push_back(arg.empty() ? what : std::string(what) + ":" + arg); }
};
