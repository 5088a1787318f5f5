/*
 * Drives the input line's logic without a window. Key presses go in through on_key_down; their
 * effects show in a fake edit control (text, caret, selection, clipboard), in a recording target
 * (lines, display text, calls) and in the configuration. The logic and the target refer to each
 * other, so the fixture connects them before each test. In the target, commands holds a line as
 * the logic handed it over and raw_lines what was left of it after processing, for example "!cf03"
 * and "cf03".
 */
#include "input/input_line_logic.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "input/fake_line_edit.h"
#include "input/recording_command_target.h"

namespace {

using strings = std::vector<std::string>;

class InputLine : public ::testing::Test {
 protected:
  // The options that change what keys do are set here explicitly, so the tests do not depend on
  // the defaults. The fixture starts without a connection; tests that need one call log_in or set
  // target.connected.
  void SetUp() override {
    config.setup_default_config(nullptr);
    config.set_keypad_walking(0);
    config.set_cmd_pushthrough(0);
    config.set_locking_scrollback_enable(0);
    config.set_local_echo(1);
    config.set_cmd_separator(0);
    target.input = &line;
    target.processor_config = &config;
  }

  // Returns true when the key is left to the control. The fake control never sees that key, so a
  // passed letter or Backspace changes no text. The release straight after keeps the next press of
  // the same key from counting as a held one.
  bool press(int code, bool ctrl = false, bool shift = false, bool keypad = false) {
    key_press p;
    p.code = code;
    p.ctrl = ctrl;
    p.shift = shift;
    p.keypad = keypad;
    bool passed = line.on_key_down(p);
    line.on_key_up();
    return passed;
  }
  void enter_line(const std::string &text) {
    // Writes straight into the control, past the key handling, and replaces any selection just as
    // typing would.
    edit.type(text);
    press(key_enter);
  }
  // The login state and the history have to change together, as each state has a history of its
  // own.
  void log_in() {
    target.connected = true;
    target.login = 2;
    line.switch_history(2);
  }

  SConfig config;
  fake_line_edit edit;
  recording_command_target target;
  // Declared last because it is built from references to the three members above, and so it is
  // also destroyed before them.
  input_line_logic line{edit, target, config};
};

TEST_F(InputLine, EnterSendsTheLineAndUpRecallsIt) {
  log_in();
  enter_line("look");
  EXPECT_EQ(target.commands, strings{"look"});
  EXPECT_EQ(target.raw_lines, strings{"look"});
  EXPECT_EQ(edit.text, "");
  press(key_up);
  EXPECT_EQ(edit.text, "look");
  // Only one command is stored, and Up stays on the oldest one instead of wrapping round.
  press(key_up);
  EXPECT_EQ(edit.text, "look");
}

TEST_F(InputLine, DownRestoresTheTypedText) {
  edit.type("half typed");
  press(key_up);
  EXPECT_EQ(edit.text, "connect");  // offered before any connection
  press(key_down);
  EXPECT_EQ(edit.text, "half typed");
  // Down from the typed text empties the line but keeps the text, so the Up at the end brings it
  // back.
  press(key_down);
  EXPECT_EQ(edit.text, "");
  press(key_down);
  EXPECT_EQ(edit.text, "");
  press(key_up);
  EXPECT_EQ(edit.text, "half typed");
}

TEST_F(InputLine, ImmediateRepeatsAreStoredOnce) {
  log_in();
  for (const char *c : {"north", "north", "kill orc", "north", "north"}) enter_line(c);
  EXPECT_EQ(target.raw_lines.size(), 5u);
  strings recalled;
  for (int i = 0; i < 5; i++) {
    press(key_up);
    recalled.push_back(edit.text);
  }
  // All five lines are sent, but only north, kill orc, north are stored. The last two presses stay
  // on the oldest entry.
  EXPECT_EQ(recalled, (strings{"north", "kill orc", "north", "north", "north"}));
}

TEST_F(InputLine, OnlyTheNewest98CommandsAreKept) {
  log_in();
  for (int i = 0; i < 100; i++) line.history_store("cmd" + std::to_string(i));
  std::set<std::string> reachable;
  for (int i = 0; i < 150; i++) {
    press(key_up);
    reachable.insert(edit.text);
  }
  // Of cmd0 to cmd99 the newest 98 remain, cmd2 to cmd99. 150 presses are more than enough to
  // reach the oldest and show that Up stops there.
  EXPECT_EQ(reachable.size(), 98u);
  EXPECT_EQ(reachable.count("cmd1"), 0u);
  EXPECT_EQ(reachable.count("cmd2"), 1u);
  EXPECT_EQ(edit.text, "cmd2");
}

TEST_F(InputLine, HistoriesFollowTheConnectionState) {
  enter_line("connect");
  line.switch_history(1);
  enter_line("Aldric");
  line.switch_history(2);
  // "Aldric" was entered in history 1, so it must not turn up in history 2, which is still empty.
  press(key_up);
  EXPECT_EQ(edit.text, "");
  line.switch_history(1);
  press(key_up);
  EXPECT_EQ(edit.text, "Aldric");
  line.switch_history(0);
  edit.clear();
  press(key_up);
  EXPECT_EQ(edit.text, "connect");
}

TEST_F(InputLine, ArrowsWalkLinesOfMultiLineText) {
  edit.set_text("ab\ncd\nef");
  edit.set_caret(4);
  struct step {
    int key;
    long caret;
  };
  // The line ends are at 2, 5 and 8. Up goes to the end of the line above, or to 0 from the first
  // line; Down goes to the end of this line, or of the next one if the caret is already there.
  // Columns are not kept.
  const step steps[] = {{key_up, 2}, {key_up, 0}, {key_down, 2}, {key_down, 5}, {key_down, 8}};
  for (const step &s : steps) {
    press(s.key);
    EXPECT_EQ(edit.caret, s.caret);
    EXPECT_EQ(edit.text, "ab\ncd\nef");
  }
  press(key_up);
  EXPECT_EQ(edit.text, "connect");  // from the end the history takes over
}

TEST_F(InputLine, PushthroughKeepsTheSentLineSelected) {
  config.set_cmd_pushthrough(1);
  log_in();
  enter_line("look");
  enter_line("kill orc");
  EXPECT_EQ(edit.text, "kill orc");
  EXPECT_EQ(edit.selection_from, 0);
  EXPECT_EQ(edit.selection_to, 8);
  press(key_enter);
  EXPECT_EQ(target.raw_lines, (strings{"look", "kill orc", "kill orc"}));
  // The selected line is the newest entry, and sending it again did not store it twice, so one Up
  // goes directly to the one before it.
  press(key_up);
  EXPECT_EQ(edit.text, "look");
  edit.set_selection(0, 4);
  edit.type("flee");
  press(key_enter);
  EXPECT_EQ(target.raw_lines.back(), "flee");
}

TEST_F(InputLine, PushthroughLeftGoesToTheStart) {
  config.set_cmd_pushthrough(1);
  log_in();
  enter_line("look");
  // False means the logic moved the caret itself and the control must not handle the key as well.
  EXPECT_FALSE(press(key_left));
  EXPECT_EQ(edit.caret, 0);
  EXPECT_EQ(edit.selection_from, edit.selection_to);
}

TEST_F(InputLine, MaskedPasswordIsHiddenUnechoedAndForgotten) {
  target.connected = true;
  line.switch_history(1);
  enter_line("Aldric");
  line.set_masked();
  edit.type("hunter2");
  EXPECT_EQ(edit.visible_text(), "");
  press(key_enter);
  EXPECT_EQ(target.raw_lines, (strings{"Aldric", "hunter2"}));
  EXPECT_EQ(target.display.find("hunter2"), std::string::npos);
  EXPECT_NE(target.display.find(">{N}Aldric{Y}<"), std::string::npos);
  EXPECT_TRUE(edit.masked_colors);  // a second try stays hidden too
  // Up reaches the name and not the password, so the masked line was sent but never stored.
  press(key_up);
  EXPECT_EQ(edit.text, "Aldric");
  line.set_unmasked();
  EXPECT_FALSE(edit.masked_colors);
}

TEST_F(InputLine, MaskedLineIsNotLeftSelectedByPushthrough) {
  config.set_cmd_pushthrough(1);
  log_in();
  line.set_masked();
  enter_line("new password");
  // Pushthrough would normally leave the sent line in the control, selected; a masked line is
  // cleared regardless.
  EXPECT_EQ(edit.text, "");
}

TEST_F(InputLine, SentTextIsPlainAndCut) {
  target.connected = true;
  edit.type("caf\xC3\xA9\x01!");
  press(key_enter);
  edit.type(std::string(6000, 'x'));
  press(key_enter);
  ASSERT_EQ(target.raw_lines.size(), 2u);
  EXPECT_EQ(target.raw_lines[0], "caf..!");
  // Of the 6000 characters typed, 4999 are sent.
  EXPECT_EQ(target.raw_lines[1], std::string(4999, 'x'));
}

TEST_F(InputLine, HeldKeypadKeyWalksOnce) {
  config.set_keypad_walking(1);
  target.connected = true;
  target.main_locked = true;
  key_press kp8;
  kp8.code = key_up;
  kp8.keypad = true;
  // Calls on_key_down directly, since press would release the key each time. Three presses without
  // a release give one "north", and the press after on_key_up gives the second.
  EXPECT_FALSE(line.on_key_down(kp8));
  EXPECT_FALSE(line.on_key_down(kp8));
  EXPECT_FALSE(line.on_key_down(kp8));
  line.on_key_up();
  EXPECT_FALSE(line.on_key_down(kp8));
  EXPECT_EQ(target.raw_lines, (strings{"north", "north"}));
  EXPECT_FALSE(target.main_locked);
  press(key_up, false, true, true);  // Shift: no walk
  EXPECT_EQ(target.raw_lines.size(), 2u);
}

TEST_F(InputLine, FunctionKeySendsItsAliasWithoutEcho) {
  log_in();
  key_press f3;
  f3.code = key_f1 + 2;
  f3.ctrl = true;
  EXPECT_FALSE(line.on_key_down(f3));
  EXPECT_EQ(target.commands, strings{"!cf03"});
  EXPECT_EQ(target.raw_lines, strings{"cf03"});
  // Local echo is on in SetUp, so the empty display shows that function keys skip the echo.
  EXPECT_EQ(target.display, "");
}

TEST_F(InputLine, CtrlFOpensTheFindFieldAndLeavesLineAndServerAlone) {
  log_in();
  edit.type("loo");
  press('S', true);
  EXPECT_FALSE(press('F', true));
  EXPECT_EQ(target.calls, (strings{"lock", "open_find"}));
  // Freezing first shows that Ctrl+F, unlike a typed letter, does not release the display.
  EXPECT_TRUE(target.main_locked);
  EXPECT_EQ(edit.text, "loo");
  EXPECT_TRUE(target.commands.empty());
  EXPECT_TRUE(target.raw_lines.empty());
  EXPECT_EQ(line.history().slot(command_history::newest_slot), nullptr);
}

TEST_F(InputLine, FreezingAndUnfreezingTheScrollback) {
  press('S', true);
  EXPECT_TRUE(target.main_locked);
  EXPECT_TRUE(press('A'));
  EXPECT_FALSE(target.main_locked);

  config.set_locking_scrollback_enable(1);
  press('S', true);
  EXPECT_TRUE(press('A'));
  EXPECT_TRUE(target.main_locked);
  press('Q', true);
  EXPECT_FALSE(target.main_locked);
}

TEST_F(InputLine, CtrlCCopiesClearsOrBreaks) {
  target.connected = true;
  edit.type("kill orc");
  edit.set_selection(5, 8);
  press('C', true);
  EXPECT_EQ(edit.clipboard, "orc");
  EXPECT_EQ(edit.text, "kill orc");
  EXPECT_EQ(edit.selection_from, edit.selection_to);
  // Copying drops the selection and leaves the caret at its end. That lets the next Ctrl+C fall
  // through to the display's selection, and the third, with nothing selected, to the break.
  EXPECT_EQ(edit.caret, 8);

  target.main_selection = true;
  press('C', true);
  EXPECT_EQ(edit.text, "");
  EXPECT_FALSE(target.main_selection);
  EXPECT_TRUE(target.raw_lines.empty());

  edit.type("flee");
  target.main_locked = true;
  press('C', true);
  EXPECT_EQ(edit.text, "");
  EXPECT_EQ(target.raw_lines, strings{"\x03"});
  EXPECT_FALSE(target.main_locked);
}

// A password never reaches the clipboard, and nothing selects it (a selection
// would show it in the selection's colours).
TEST_F(InputLine, MaskedTextIsNeverCopiedOrSelected) {
  target.connected = true;
  edit.type("hunter2");
  edit.set_selection(0, 7);
  line.set_masked();
  EXPECT_EQ(edit.selection_from, edit.selection_to);

  // Sets the selection directly in the control, as if it had not come through the logic. Ctrl+C
  // must then drop it without copying.
  edit.set_selection(0, 7);
  press('C', true);
  EXPECT_EQ(edit.clipboard, "");
  EXPECT_EQ(edit.text, "hunter2");
  EXPECT_EQ(edit.selection_from, edit.selection_to);

  struct row {
    int code;
    // True if the key may go on to the control. The keys that would extend a selection or select
    // everything are swallowed; plain movement, typing and deleting still work.
    bool ctrl, shift, to_control;
  } rows[] = {
      {key_left, false, true, false}, {key_home, false, true, false},
      {'A', true, false, false},      {'/', true, false, false},      {key_left, false, false, true},
      {'X', false, true, true},       {key_backspace, false, false, true},
  };
  for (const row &r : rows) {
    // At the start of the line Left and Home are consumed anyway, which would hide the rule tested
    // here.
    edit.set_caret(edit.get_last_position());
    EXPECT_EQ(press(r.code, r.ctrl, r.shift), r.to_control) << r.code;
  }

  line.set_unmasked();
  edit.set_caret(edit.get_last_position());
  EXPECT_TRUE(press(key_left, false, true));
  edit.set_selection(0, 4);
  press('C', true);
  EXPECT_EQ(edit.clipboard, "hunt");
}

TEST_F(InputLine, PasteInsertsPlainClipboardText) {
  edit.type("say  now");
  edit.set_caret(4);
  edit.clipboard = "hello";
  press('V', true);
  EXPECT_EQ(edit.text, "say hello now");
  edit.set_selection(4, 9);
  edit.clipboard = "bye";
  line.paste_event();
  EXPECT_EQ(edit.text, "say bye now");
  edit.clipboard_has_text = false;
  line.manual_clipboard_paste();
  EXPECT_EQ(edit.text, "say bye now");
}

TEST_F(InputLine, CtrlShiftKeysChangeOptionsWithinBounds) {
  struct option_step {
    int key;
    bool shift;
    int (SConfig::*get)() const;
    int before;
    int after;
  };
  // Each step sets its own starting value. Channel height moves by 5 between 10 and 80: 77 + 5 =
  // 82 becomes 80, and 12 - 5 = 7 becomes 10. Input height moves by 12 and 30 - 12 = 18 is raised
  // to 24. A group status of 2 counts as on, and switching it on again gives 1.
  const option_step steps[] = {
      {'3', true, &SConfig::get_hpbar_enable, 1, 0},
      {'3', true, &SConfig::get_hpbar_enable, 0, 1},
      {'2', true, &SConfig::get_group_status_display, 2, 0},
      {'2', true, &SConfig::get_group_status_display, 0, 1},
      {'M', false, &SConfig::get_automap_display, 0, 1},
      {'=', true, &SConfig::get_channel_window_height, 77, 80},
      {'=', true, &SConfig::get_channel_window_height, 80, 80},
      {'-', true, &SConfig::get_channel_window_height, 20, 15},
      {'-', true, &SConfig::get_channel_window_height, 12, 10},
      {'[', true, &SConfig::get_input_height, 30, 24},
      {'[', true, &SConfig::get_input_height, 60, 48},
      {']', true, &SConfig::get_input_height, 60, 72},
  };
  // Runs parallel to steps, so a step added there needs its option at the same index here.
  const char_option options[] = {OPT_HPBAR_ENABLE, OPT_HPBAR_ENABLE, OPT_GROUP_STATUS_DISPLAY,
                                 OPT_GROUP_STATUS_DISPLAY, OPT_AUTOMAP_DISPLAY, OPT_CHANNEL_WINDOW_HEIGHT,
                                 OPT_CHANNEL_WINDOW_HEIGHT, OPT_CHANNEL_WINDOW_HEIGHT, OPT_CHANNEL_WINDOW_HEIGHT,
                                 OPT_INPUT_HEIGHT, OPT_INPUT_HEIGHT, OPT_INPUT_HEIGHT};
  for (size_t i = 0; i < std::size(steps); i++) {
    const option_step &s = steps[i];
    config.set_option(options[i], s.before);
    EXPECT_FALSE(press(s.key, true, s.shift));
    EXPECT_EQ((config.*s.get)(), s.after) << "step " << i;
  }
}

TEST_F(InputLine, WheelScrollsByWholeNotches) {
  line.on_mouse_wheel(0, 120);
  line.on_mouse_wheel(60, 120);
  EXPECT_TRUE(target.calls.empty());
  // The two halves, 60 + 60, make one notch of 120, worth three lines. The display is locked
  // before it scrolls.
  line.on_mouse_wheel(60, 120);
  EXPECT_EQ(target.calls, (strings{"lock", "scroll_up 3"}));
  target.calls.clear();
  line.on_mouse_wheel(-120, 120);
  // A notch size of 0 is handled as a full notch of 120, so it cannot lead to a division by zero.
  line.on_mouse_wheel(-120, 0);
  EXPECT_EQ(target.calls, (strings{"lock", "scroll_down 3", "lock", "scroll_down 3"}));
}

TEST_F(InputLine, HistoryCommandListsNewestLast) {
  log_in();
  enter_line("look");
  enter_line("north");
  target.display.clear();
  enter_line("//history");
  // Numbers count back from the newest entry. //history is stored before the list is printed, so
  // it is number 1 itself, yet it is not sent on.
  EXPECT_EQ(target.display, "{N}\n{Y}>{N}//history{Y}<{N}{begin}\nRecent Command History:\n 3 - look\n 2 - north\n 1 - //history\n");
  EXPECT_EQ(target.raw_lines, (strings{"look", "north"}));
}

TEST_F(InputLine, HistoryListingStopsAtNineteen) {
  log_in();
  for (int i = 0; i < 25; i++) line.history_store("cmd" + std::to_string(i));
  line.print_history();
  // With cmd24 as number 1, number 19 is cmd6. Searching backwards from position 0 makes rfind
  // succeed only if the display starts with this text.
  EXPECT_EQ(target.display.rfind("{begin}\nRecent Command History:\n19 - cmd6\n18 - cmd7\n", 0), 0u) << target.display;
  EXPECT_EQ(target.display.find("cmd5"), std::string::npos);
  EXPECT_NE(target.display.find("\n 1 - cmd24\n"), std::string::npos);
}

TEST_F(InputLine, EscapeClearsOrUnfreezes) {
  edit.type("typo");
  target.channel_locked = true;
  press(key_escape);
  EXPECT_EQ(edit.text, "typo");
  EXPECT_FALSE(target.channel_locked);
  press(key_escape);
  EXPECT_EQ(edit.text, "");
  // The first Escape only releases the channel; the second clears the line and the selections in
  // both displays.
  EXPECT_EQ(target.calls, (strings{"channel_follow", "clear_selection", "channel_clear_selection"}));
}

}  // namespace
