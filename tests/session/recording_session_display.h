// A session display that writes each call as one line, and keeps the text.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "session/session_display.h"

// Tests compare calls with a whole expected list, so a missing, extra or misplaced call fails
// them. Text is gathered apart from the calls, and a test fills popups beforehand to choose which
// diversions succeed.
struct recording_session_display : brel_session_display {
  std::vector<std::string> calls;
  std::string client;     // client text
  std::string shown;      // display text, "[ch]" before pieces sent under channel diversion
  std::set<std::string> popups;  // names divert_popup accepts

  void prepare_client_message() override { calls.push_back("prepare"); }
  void client_text(const char *text, int, int) override { client += text; }
  void redraw_main() override { calls.push_back("redraw"); }
  // Chunk marks leave no line, so an expected list doesn't depend on how the input was cut up.
  void begin_chunk() override {}
  void end_chunk() override {}
  void display_text(const char *text, int length, bool channel) override {
    // The length sets the end of the piece, not a null byte. Each diverted piece gets its own
    // mark, so "a" and "b" sent apart give "[ch]a[ch]b".
    shown += (channel ? "[ch]" : "") + std::string(text, length);
  }
  void set_masked() override { calls.push_back("masked"); }
  void set_unmasked() override { calls.push_back("unmasked"); }
  void system_beep() override { calls.push_back("beep"); }
  void connected() override { calls.push_back("connected"); }
  void disconnected() override { calls.push_back("disconnected"); }
  void show_disconnected_controls() override { calls.push_back("controls"); }
  void set_title(const char *title) override { calls.push_back(std::string("title:") + title); }
  void apply_fonts() override { calls.push_back("fonts"); }
  void logged_in() override { calls.push_back("logged_in"); }
  void divert_channel(const char *channel) override { calls.push_back(std::string("chdiv:") + channel); }
  void clear_divert_channel() override { calls.push_back("chudiv"); }
  bool divert_popup(const char *name, bool keep) override {
    // Noted before the lookup, so a refused name is in the list as well.
    calls.push_back(std::string(keep ? "append:" : "divert:") + name);
    return popups.count(name) != 0;
  }
  void end_popup_diversion(bool appended) override { calls.push_back(appended ? "unappend" : "undivert"); }
};
