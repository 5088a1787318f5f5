// The server's display commands: each payload against a real store, with the
// flashes and the debug log written down.
#include "app/config_commands.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "config/sconfig.h"
#include "config/sconfig_recorder.h"
#include "support/test_env.h"

namespace {

using strings = std::vector<std::string>;

// Stands in for the window: each flash request is written down as a word, in order, so a test can
// compare the whole list without a screen.
class recording_flashes : public config_flash_target {
 public:
  strings calls;
  void flash_automap() override { calls.push_back("automap"); }
  void flash_hint_buttons() override { calls.push_back("hint_buttons"); }
  void flash_status_display() override { calls.push_back("status_display"); }
  void flash_popup_buttons() override { calls.push_back("popup_buttons"); }
  void flash_main_border() override { calls.push_back("main_border"); }
  void flash_input_window() override { calls.push_back("input_window"); }
};

// One payload and what it must leave behind. The option is set to before ahead of the command and
// must equal after when it returns; equal values, as in the rows with a refused word, mean that
// the command must not touch it.
struct config_case {
  const char *payload;
  char_option option;  // OPTION_COUNT: no option may change
  int before;
  int after;
  strings flashes;
  const char *logged;  // the debug log line, or "" for none
};

// Gives each test a store on its defaults, with a listener for the setters' effects and a fresh
// debug log.
class ConfigCommands : public testing::Test {
 protected:
  void SetUp() override {
    store.setup_default_config(nullptr);
    store.set_listener(&listener);
    log_path = skiff_test::capture_debug_log();
  }
  // The debug level is not part of the fixture and would stay raised for later tests, so it is put
  // back even when a test leaves it at 2.
  void TearDown() override { set_debug_level(1); }

  SConfig store;
  recording_listener listener;
  recording_flashes flashes;
  std::string log_path;
};

TEST_F(ConfigCommands, EachCommandWordSwitchesOrFlashesItsPanel) {
  // An accepted flash also switches its panel on, as "automap flash" goes from 0 to 1. Words after
  // a known one are ignored ("enable now please" still enables), but an unknown one is logged with
  // all that follows it, as in 'sideways and up'. A bare "main_window" does nothing and logs
  // nothing, while an unknown first word logs the whole payload.
  const config_case cases[] = {
      {"Automap ENABLE", OPT_AUTOMAP_DISPLAY, 0, 1, {}, ""},
      {"automap disable", OPT_AUTOMAP_DISPLAY, 1, 0, {}, ""},
      {"automap flash", OPT_AUTOMAP_DISPLAY, 0, 1, {"automap"}, ""},
      {"hint_buttons disable", OPT_HINT_BUTTON_ENABLE, 1, 0, {}, ""},
      {"hint_buttons enable now please", OPT_HINT_BUTTON_ENABLE, 0, 1, {}, ""},
      {"hint_buttons flash", OPT_HINT_BUTTON_ENABLE, 0, 1, {"hint_buttons"}, ""},
      {"fkey_buttons enable", OPT_FKEY_BUTTON_DISPLAY, 0, 1, {}, ""},
      {"fkey_buttons flash", OPT_FKEY_BUTTON_DISPLAY, 0, 0, {},
       "Error in brel_mw::parse_cmd_fkey_buttons(), bad command 'flash'.\n"},
      // The hit-point bars, not the bottom status line.
      {"status_bar disable", OPT_HPBAR_ENABLE, 1, 0, {}, ""},
      {"status_bar flash", OPT_HPBAR_ENABLE, 0, 1, {"status_display"}, ""},
      {"popup_buttons disable", OPT_POPUP_DISPLAY, 1, 0, {}, ""},
      {"popup_buttons flash", OPT_POPUP_DISPLAY, 0, 1, {"popup_buttons"}, ""},
      {"main_window flash", OPTION_COUNT, 0, 0, {"main_border"}, ""},
      {"main_window enable", OPTION_COUNT, 0, 0, {},
       "Error in brel_mw::parse_cmd_main_display(), bad command 'enable'.\n"},
      {"main_window", OPTION_COUNT, 0, 0, {}, ""},
      {"input_window flash", OPTION_COUNT, 0, 0, {"input_window"}, ""},
      {"direction_buttons enable", OPT_DIRECTION_BUTTON_ENABLE, 0, 1, {}, ""},
      {"exp_bar disable", OPT_EXP_DISPLAY, 1, 0, {}, ""},
      {"exp_bar flash", OPT_EXP_DISPLAY, 1, 1, {}, "Error in brel_mw::parse_cmd_exp_bar(), bad command 'flash'.\n"},
      {"exp_bar sideways and up", OPT_EXP_DISPLAY, 1, 1, {},
       "Error in brel_mw::parse_cmd_exp_bar(), bad command 'sideways and up'.\n"},
      {"status_line disable", OPTION_COUNT, 0, 0, {},
       "Warning in brel_mw::config_cmd_process() - got unknown command 'status_line disable'.\n"},
      {"", OPTION_COUNT, 0, 0, {}, "Warning in brel_mw::config_cmd_process() - got null string?\n"},
  };
  for (const config_case &c : cases) {
    SCOPED_TRACE(c.payload);
    // Each row starts from the defaults again, so an option changed by one row cannot affect the
    // next.
    store.setup_default_config(nullptr);
    if (c.option != OPTION_COUNT) store.set_option(c.option, c.before);
    // This must be a copy, taken after the starting value is set, because the command changes the
    // store's own configuration.
    const char_cfg before = *store.current();
    flashes.calls.clear();
    // The log file is compared as a whole, so each row needs a capture of its own.
    log_path = skiff_test::capture_debug_log();
    // The level is raised only around the command, which keeps the reset and the checks out of the
    // compared log.
    set_debug_level(2);
    config_cmd_process(c.payload, store, flashes);
    set_debug_level(1);

    EXPECT_EQ(flashes.calls, c.flashes);
    EXPECT_EQ(skiff_test::read_file(log_path), c.logged);
    // Looks at all the options, so a command that also changes a neighbour fails. With
    // OPTION_COUNT the index never matches, and every option must keep its earlier value.
    for (int o = 0; o < OPTION_COUNT; o++)
      EXPECT_EQ(store.current()->options[o], o == c.option ? c.after : before.options[o]) << "option " << o;
  }
}

TEST_F(ConfigCommands, ChangesGoThroughTheSettersAndRepeatsChangeNothing) {
  // Starts from 0 so that the first enable is a real change.
  store.set_automap_display(0);
  listener.logged_in = true;
  // Throws away what the set-up recorded; the next take() then holds only the command's own
  // effects.
  listener.take();
  config_cmd_process("automap enable", store, flashes);
  EXPECT_EQ(listener.take(), (strings{"check 69 1", "layout", "status"}));
  // The value is already 1, so the setter reports no mark, layout or status, whatever the case of
  // the words.
  config_cmd_process("AUTOMAP Enable", store, flashes);
  EXPECT_TRUE(listener.take().empty());

  config_cmd_process("status_bar disable", store, flashes);
  strings got = listener.take();
  // Only the first effect is compared here; the ones after it are left open.
  EXPECT_EQ(got.front(), "check 16 0");
  EXPECT_EQ(store.get_status_bar(), 1);  // the bottom status line stays
  // A flash always runs, even with its panel already shown.
  config_cmd_process("input_window flash", store, flashes);
  config_cmd_process("input_window flash", store, flashes);
  EXPECT_EQ(flashes.calls, (strings{"input_window", "input_window"}));
}

TEST_F(ConfigCommands, NullPayloadIsOnlyLogged) {
  // Without level 2 the warning would not be expected in the log. TearDown lowers the level again.
  set_debug_level(2);
  config_cmd_process(nullptr, store, flashes);
  EXPECT_EQ(skiff_test::read_file(log_path), "Warning in brel_mw::config_cmd_process() - got null string?\n");
  EXPECT_TRUE(flashes.calls.empty());
}

}  // namespace
