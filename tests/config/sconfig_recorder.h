// A listener that writes down every request the store makes of the windows, and
// small helpers shared by the store's tests.
#pragma once

#include <string>
#include <vector>

#include "support/debug_log.h"
#include "config/brel_xml_reader.h"
#include "config/sconfig.h"

// Each request becomes one line of text in calls, so tests can compare order and arguments in a
// single step. The wording is matched exactly by the expected lists and must change together with
// them.
class recording_listener : public sconfig_listener {
 public:
  std::vector<std::string> calls;
  bool logged_in = false;
  // What start_audio returns; 0 plays a failed start.
  int audio_starts = 1;

  void check_menu_item(int command, bool checked) override {
    add("check " + std::to_string(command) + (checked ? " 1" : " 0"));
  }
  void layout_panels() override { add("layout"); }
  void full_relayout() override { add("full_relayout"); }
  void status_changed() override { add("status"); }
  // A question, not a request, so it is answered without being recorded.
  bool is_logged_in() override { return logged_in; }
  void apply_main_font() override { add("main_font"); }
  void apply_theme(bool rebuild_background) override { add(rebuild_background ? "theme bg" : "theme"); }
  void apply_fonts(const char *main_description, int main_size, const char *button_description,
                   int button_size) override {
    // Both descriptions must be non-null, as they are turned into strings here. Sample result:
    // fonts 'Mono 14' 14 'Sans 8' 8.
    add("fonts '" + std::string(main_description) + "' " + std::to_string(main_size) + " '" + button_description +
        "' " + std::to_string(button_size));
  }
  void show_status_bar(bool shown) override { add(flag("status_bar", shown)); }
  void show_sky_bar(bool shown) override { add(flag("sky_bar", shown)); }
  void set_status_display_bar(status_display_bar bar, bool enabled) override {
    // Indexed by the enum's number, so the order here must match status_display_bar: 0 exp, 1 hp,
    // 2 enemy.
    const char *names[] = {"bar exp", "bar hp", "bar enemy"};
    add(flag(names[(int)bar], enabled));
  }
  void show_status_display(bool shown) override { add(flag("status_display", shown)); }
  void hide_group_display() override { add("hide_group"); }
  void apply_main_scrollbar(bool enabled) override { add(flag("scrollbar", enabled)); }
  void enable_channel_window(bool enabled) override { add(flag("channel", enabled)); }
  void set_automap_size(int size) override { add("automap_size " + std::to_string(size)); }
  void update_automap_menus() override { add("automap_menus"); }
  void show_automap(bool shown) override { add(flag("automap", shown)); }
  int start_audio() override {
    // Recorded before the answer is given, so a failed start is listed too.
    add("start_audio");
    return audio_starts;
  }
  void stop_audio() override { add("stop_audio"); }

  std::vector<std::string> take() {
    std::vector<std::string> out;
    // Swapping with an empty list hands over the calls and clears the recorder, so each take()
    // returns only what came since the previous one.
    out.swap(calls);
    return out;
  }

 private:
  void add(const std::string &call) { calls.push_back(call); }
  static std::string flag(const char *name, bool on) { return std::string(name) + (on ? " 1" : " 0"); }
};

// Loads one single_config element from text, as the system config loader would.
inline char_cfg *load_single_config_text(SConfig &store, const std::string &xml, const char *expected = nullptr) {
  brel_xml_memory_reader reader(xml);
  char tag[1000];
  // The opening tag has to be consumed first, because the loader takes over the reader after it.
  // Text without a tag gives null.
  if (!reader.read_tag(tag, sizeof tag)) return nullptr;
  return store.load_xml_single_system_config(reader, expected);
}

// Sets the debug level for the life of the object.
class debug_level_scope {
 public:
  // The old level is read before the new one is set, so nested scopes unwind correctly: from 1, a
  // scope of 3 ends back at 1.
  explicit debug_level_scope(int level) : saved_(get_debug_level()) { set_debug_level(level); }
  ~debug_level_scope() { set_debug_level(saved_); }

 private:
  int saved_;
};
