// Every menu command driven through its table without a display: the option
// commands against a real store (their marks must follow), the others against
// a recording main window.
#include "app/menu_commands.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "app/mw_settings_source.h"
#include "config/sconfig.h"
#include "config/sconfig_recorder.h"
#include "config/system_config.h"
#include "input/recording_command_target.h"
#include "text/ansi_color_schemes.h"

namespace {

using strings = std::vector<std::string>;

// Records the calls that commands make on the window. Automap and popup calls keep their number,
// as in "automap 69", because several commands share one method and the number is all that tells
// them apart.
class recording_menu_window : public menu_window {
 public:
  strings calls;
  // What open_browser reports back: 1 for an opened page, 0 for a failure.
  int browser_result = 1;

  void verify_disconnect() override { calls.push_back("verify_disconnect"); }
  void save_and_quit() override { calls.push_back("save_and_quit"); }
  void verify_program_exit() override { calls.push_back("verify_exit"); }
  void save_logfile() override { calls.push_back("save_logfile"); }
  void change_font() override { calls.push_back("change_font"); }
  void change_button_font() override { calls.push_back("change_button_font"); }
  void automap_command(int command) override { calls.push_back("automap " + std::to_string(command)); }
  void popup_command(int command) override { calls.push_back("popup " + std::to_string(command)); }
  int open_browser(const char *url) override {
    calls.push_back(std::string("browser ") + url);
    return browser_result;
  }
};

// Drives commands against a real store with recorders around it. The two host variables fix the
// web addresses that the page commands build. They and the colour scheme belong to the whole
// process, so TearDown resets them for the tests that follow.
class MenuCommands : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SKIFF_WEB_HOST", "web.test", 1);
    setenv("SKIFF_INFO_HOST", "info.test", 1);
    store.setup_default_config(nullptr);
    store.set_listener(&listener);
  }
  void TearDown() override {
    unsetenv("SKIFF_WEB_HOST");
    unsetenv("SKIFF_INFO_HOST");
    set_ansi_color_scheme(0);
  }
  // Reads the store anew on each call. A result kept from before a command would still show the
  // old marks, so tests ask again after each run.
  mw_settings settings() const { return read_mw_settings(store, system_config_values{}); }
  // Returns false when no effect belongs to the number.
  bool run(int command) { return run_menu_command(command, target, window, store); }

  SConfig store;
  recording_listener listener;
  recording_command_target target;
  recording_menu_window window;
};

TEST_F(MenuCommands, EveryMenuItemHasAnEffectAndNothingElseDoes) {
  for (int i = 0; i < menu_table_size(); i++) {
    const int command = menu_table_entry(i).command;
    // These entries have no action of their own. Command 0 is tried again below, where running it
    // must fail.
    if (command == 0 || command == menu_command_popups_placeholder) continue;
    EXPECT_NE(find_menu_command_effect(command), nullptr) << "command " << command;
  }
  // Numbers without an effect must be refused, including the gaps at 81 and 87 between the web
  // pages.
  for (int command : {0, 81, 87, 110, 112, -1}) EXPECT_FALSE(run(command)) << command;
  // The close request has no item but is a command all the same.
  EXPECT_NE(find_menu_command_effect(5), nullptr);
  // The popup items the Popups menu adds later.
  for (int command : {94, 109, 111}) {
    EXPECT_TRUE(run(command));
    EXPECT_EQ(window.calls.back(), "popup " + std::to_string(command));
  }
}

// Whatever a check or radio item mirrors, choosing it must leave its mark in
// step with the setting: a radio item marked, a check item flipped and back.
TEST_F(MenuCommands, ChoosingAnOptionItemMovesItsOwnMark) {
  store.set_current_theme(40);
  for (int i = 0; i < menu_table_size(); i++) {
    const menu_entry &entry = menu_table_entry(i);
    if (entry.kind != menu_kind::check && entry.kind != menu_kind::radio) continue;
    if (entry.setting == menu_setting::system_audio_enable) continue;  // below, with the audio output
    if (entry.setting == menu_setting::font_colors_setting) continue;  // below, with its message
    if (entry.setting == menu_setting::automap_display || entry.setting == menu_setting::automap_docked)
      continue;  // the window's automap answers
    SCOPED_TRACE(entry.label);
    // The mark is noted first because a check item is judged by its change: marked before means
    // unmarked after, and the other way round.
    const bool before = menu_entry_marked(i, settings());
    // Stops the test at once if the item has no effect, since the mark checks below would then
    // mean nothing.
    ASSERT_TRUE(run(entry.command));
    if (entry.kind == menu_kind::radio) {
      EXPECT_TRUE(menu_entry_marked(i, settings()));
      // The mark alone is not enough; the setting must also hold the very value that the table
      // gives for this item.
      EXPECT_EQ(menu_setting_value(settings(), entry.setting), entry.value);
    } else {
      EXPECT_EQ(menu_entry_marked(i, settings()), !before);
      // The second run shows that the item switches both ways and leaves the setting as it was
      // found.
      run(entry.command);
      EXPECT_EQ(menu_entry_marked(i, settings()), before);
    }
  }
  // These commands may work only on the store, so neither recorder may have been touched. The
  // front() call is safe on an empty list because the message is evaluated only when the check
  // fails.
  EXPECT_TRUE(target.display.empty());
  EXPECT_TRUE(window.calls.empty()) << window.calls.front();
}

TEST_F(MenuCommands, SetterEffectsComeWithTheOptionCommands) {
  // Drops the effects recorded during set-up, as each list below is compared in full and in order.
  listener.take();
  run(12);  // Direction Buttons: mark, layout, report
  EXPECT_EQ(listener.take(), (strings{"check 12 1", "layout", "status"}));
  run(56);  // Maze1: the background is rebuilt
  EXPECT_EQ(listener.take(), (strings{"check 56 1", "theme bg", "status"}));
  run(60);  // Default Color/Background puts Blue, Red and Maze2 back
  EXPECT_EQ(store.get_current_theme(), 1);
  EXPECT_EQ(store.get_current_background_theme(), 2);
  EXPECT_EQ(store.get_theme_bg_setting(), 3);
  // Moves the option away from its default first, or the reset would prove nothing. The direction
  // buttons, switched on by command 12 above, must go back to 0 as well.
  store.set_local_echo(0);
  run(35);  // Use Default Preferences
  EXPECT_EQ(store.get_local_echo(), 1);
  EXPECT_EQ(store.get_direction_button_enable(), 0);
}

TEST_F(MenuCommands, EnableSoundsStartsAndStopsTheOutput) {
  listener.take();
  // Sound starts out enabled, so the first choice turns it off, stops the output and clears the
  // mark.
  run(34);
  EXPECT_EQ(store.GetSystemAudio(), 0);
  EXPECT_EQ(listener.take(), (strings{"status", "stop_audio", "check 34 0"}));
  // Makes the next start of the output fail, so the second choice cannot leave the setting at 1.
  listener.audio_starts = 0;
  run(34);
  EXPECT_EQ(store.GetSystemAudio(), 0);  // could not start: off again
}

TEST_F(MenuCommands, FontColorsSwitchTheSchemeAndSaySo) {
  struct scheme_case {
    int command;
    int scheme;
    const char *name;
  };
  // The default comes last because TearDown leaves scheme 0 behind: here it has to replace scheme
  // 1, while as the first row it could pass without any change.
  const scheme_case cases[] = {{62, 2, "ZMud-style"}, {63, 3, "GMud-style"}, {64, 1, "bright"}, {61, 0, "default"}};
  for (const scheme_case &c : cases) {
    SCOPED_TRACE(c.command);
    // The recorder adds up its text, so it is emptied before each row to allow a comparison of the
    // whole message.
    target.display.clear();
    run(c.command);
    EXPECT_EQ(store.get_font_colors_setting(), c.scheme);
    EXPECT_EQ(get_ansi_color_scheme(), c.scheme);
    EXPECT_EQ(target.display, std::string("{begin}\n\nFuture text will now use ") + c.name + " ansi colors.\n\n");
    // Its own mark follows.
    mw_settings s = settings();
    // Marks are looked up by table index and not by command number, so the matching entry has to
    // be searched for.
    for (int i = 0; i < menu_table_size(); i++)
      if (menu_table_entry(i).command == c.command) EXPECT_TRUE(menu_entry_marked(i, s));
  }
}

TEST_F(MenuCommands, FileMenuByConnectionState) {
  // A connection state and all that the command may leave behind in it. An empty column is a check
  // too: nothing of that kind may happen. In these rows login 2 means logged in, and 0 with
  // connected set means only connected.
  struct file_case {
    const char *name;
    int command;
    bool connected;
    int login;
    std::string display;
    strings commands;
    strings target_calls;
    strings window_calls;
  };
  const file_case cases[] = {
      {"connect while down", 1, false, 0, "", {"!connect"}, {}, {}},
      {"connect while up", 1, true, 0, "{begin}\nYou are already connected to the server.\n", {}, {}, {}},
      {"disconnect while down", 2, false, 0, "{begin}\nYou are not connected to the server.\n", {}, {}, {}},
      {"disconnect while logged in", 2, true, 2, "", {}, {}, {"verify_disconnect"}},
      {"disconnect while only connected", 2, true, 0, "", {}, {}, {"verify_disconnect"}},
      {"save logfile", 3, true, 2, "", {}, {}, {"save_logfile"}},
      {"save and quit", 4, true, 2, "", {}, {}, {"save_and_quit"}},
      {"close request", 5, true, 2, "", {}, {}, {"verify_exit"}},
      {"clear scrollback", 6, true, 2, "{begin}\n\nScrollback cleared.\n\n", {}, {"clear", "clear_channels"}, {}},
  };
  for (const file_case &c : cases) {
    SCOPED_TRACE(c.name);
    // New recorders for each row keep the calls of one command out of the next row's lists; only
    // the store is shared.
    recording_command_target t;
    t.connected = c.connected;
    t.login = c.login;
    recording_menu_window w;
    run_menu_command(c.command, t, w, store);
    EXPECT_EQ(t.display, c.display);
    EXPECT_EQ(t.commands, c.commands);
    EXPECT_EQ(t.calls, c.target_calls);
    EXPECT_EQ(w.calls, c.window_calls);
    // Raw lines are text for the server, and none of these commands may send one.
    EXPECT_TRUE(t.raw_lines.empty());
    // Connect, Disconnect and Clear Scrollback redraw the scrollback either way.
    if (c.command <= 2 || c.command == 6) EXPECT_GE(t.redraws, 1);
  }
}

TEST_F(MenuCommands, FontAndMapCommandsReachTheWindow) {
  // Font size steps go to the command target, while the font dialogs and the map commands below go
  // to the window.
  const std::pair<int, const char *> target_cases[] = {{65, "bigger_font"}, {66, "smaller_font"}};
  for (auto [command, call] : target_cases) {
    run(command);
    EXPECT_EQ(target.calls.back(), call);
  }
  const std::pair<int, std::string> window_cases[] = {
      {67, "change_font"}, {68, "change_button_font"}, {69, "automap 69"}, {70, "automap 70"},
      {71, "automap 71"},  {73, "automap 73"},         {75, "automap 75"},
  };
  for (auto [command, call] : window_cases) {
    run(command);
    // Calls pile up over the loop, so only the newest one belongs to this command.
    EXPECT_EQ(window.calls.back(), call);
  }
}

TEST_F(MenuCommands, FontSizesStopAtTheirBounds) {
  EXPECT_EQ(bigger_main_font_size(9), 10);
  EXPECT_EQ(bigger_main_font_size(largest_main_font_size - 1), largest_main_font_size);
  // At the upper bound the size stays where it is.
  EXPECT_EQ(bigger_main_font_size(largest_main_font_size), largest_main_font_size);
  // A size loaded above the bound never grows and only ever shrinks by one.
  EXPECT_EQ(bigger_main_font_size(150), 150);
  EXPECT_EQ(smaller_main_font_size(150), 149);
  EXPECT_EQ(smaller_main_font_size(4), 3);
  // The lower bound is 3: size 4 still shrinks to 3, and 3 stays. A size already below it, such as
  // 2, is kept and not raised to 3.
  EXPECT_EQ(smaller_main_font_size(3), 3);
  EXPECT_EQ(smaller_main_font_size(2), 2);
}

TEST_F(MenuCommands, WebPagesOpenTheirAddressesAndSaySoOnlyWhenOpened) {
  // The addresses come from both host variables: the web host is used without a port, the info
  // host with 8080. Some web addresses end in "?sk" and the forum's does not, so the ending must
  // be kept for each page separately.
  const std::pair<int, const char *> pages[] = {
      {79, "http://web.test/?sk"},           {80, "http://web.test/forum"},
      {82, "http://info.test:8080/help"},    {83, "http://web.test/maps?sk"},
      {84, "http://info.test:8080/shops"},   {85, "http://info.test:8080/spells"},
      {86, "http://web.test/quests?sk"},     {88, "http://info.test:8080/rules"},
      {89, "http://info.test:8080/commands"}, {90, "http://info.test:8080/socials"},
      {91, "http://info.test:8080/faq"},     {92, "http://info.test:8080/changes"},
  };
  for (auto [command, address] : pages) {
    SCOPED_TRACE(command);
    window.calls.clear();
    target.display.clear();
    run(command);
    // Compares the whole list, so a command that opens its page twice fails.
    EXPECT_EQ(window.calls, strings{std::string("browser ") + address});
    // The expected message is read from the effect itself, so the loop checks only what is put
    // around it. The wording of one page is checked separately below.
    EXPECT_EQ(target.display, std::string("{begin}\n") + find_menu_command_effect(command)->message + "\n");
  }
  EXPECT_EQ(std::string(find_menu_command_effect(83)->message),
            "\nOpening the Vellmoor Maps page in your web browser...");
  window.browser_result = 0;
  // The last page of the loop left its message here, which would hide whether the failed one
  // printed anything.
  target.display.clear();
  run(79);
  EXPECT_EQ(target.display, "");  // the window already apologised
}

}  // namespace
