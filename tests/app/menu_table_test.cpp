/*
 * Walks the flat menu table by index and checks its structure, its labels and the state each entry
 * takes from an mw_settings value. Opening entries and end entries nest like brackets, so position
 * in the table carries the hierarchy. Marks and enabling are asked for by index, while the
 * expectations name commands, and index_of translates between the two. The tests share no state:
 * they build their own settings, alter a field or two and compare the marks or enabled flags with
 * those expected.
 */
#include "app/menu_table.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Returns the first match, so for command 83, which sits in the table twice, only the earlier
// entry is reached. A command that is absent gives -1, which is no valid index; callers either
// assert on it or pass commands that must exist.
int index_of(int command) {
  for (int i = 0; i < menu_table_size(); i++)
    if (menu_table_entry(i).command == command) return i;
  return -1;
}

// The commands marked for these settings, among the items of the given kinds.
std::vector<int> marked_commands(const mw_settings &s, menu_kind kind) {
  std::vector<int> out;
  // Scanning by index makes the result follow table order, not numeric order. Expected lists must
  // be written the same way, for example 51 before 36, or the vector comparison fails.
  for (int i = 0; i < menu_table_size(); i++)
    if (menu_table_entry(i).kind == kind && menu_entry_marked(i, s)) out.push_back(menu_table_entry(i).command);
  return out;
}

// Tracks nesting with a counter: a menu takes depth from 0 to 1, a submenu from 1 to 2, and each
// end entry takes one off. Every other kind of entry needs depth 1 or more, so a stray item at the
// top level is reported with its index.
TEST(MenuTable, SevenMenusInOrderWithBalancedNesting) {
  std::vector<std::string> menus;
  int depth = 0;
  for (int i = 0; i < menu_table_size(); i++) {
    const menu_entry &e = menu_table_entry(i);
    if (e.kind == menu_kind::menu) {
      EXPECT_EQ(depth, 0) << "menu inside a menu at " << i;
      menus.push_back(e.label);
      depth++;
    } else if (e.kind == menu_kind::submenu) {
      EXPECT_EQ(depth, 1) << "submenu outside a menu at " << i;
      depth++;
    } else if (e.kind == menu_kind::end) {
      depth--;
      // Stops the test here, because once an end entry has closed more than was opened, every
      // later depth would be off and the reports misleading.
      ASSERT_GE(depth, 0);
    } else {
      EXPECT_GE(depth, 1) << "item outside a menu at " << i;
    }
  }
  // Catches a missing end entry after the last menu, which no check inside the loop would notice.
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Preferences", "&Themes", "&Popups", "&Maps", "Online &Info",
                                             "&Help"}));
}

TEST(MenuTable, CommandsAreUniqueExceptTheSharedMapsItem) {
  std::map<int, int> seen;
  for (int i = 0; i < menu_table_size(); i++) {
    const int command = menu_table_entry(i).command;
    // Entries with command 0 share that value and lie outside the range check, so they are left
    // out of both the range and the uniqueness counts.
    if (command == 0) continue;
    EXPECT_GE(command, menu_command_first);
    EXPECT_LE(command, menu_command_last);
    seen[command]++;
  }
  for (auto [command, count] : seen) EXPECT_EQ(count, command == 83 ? 2 : 1) << "command " << command;
  // 1 to 93 less 5, 81 and 87, plus 110.
  EXPECT_EQ(seen.size(), 91u);
}

TEST(MenuTable, ItemsHaveTheirLabelsAndKinds) {
  struct item {
    int command;
    const char *label;
    menu_kind kind;
  };
  const item items[] = {
      {1, "&Connect", menu_kind::normal},
      {6, "C&lear Scrollback", menu_kind::normal},
      {4, "Save and &Quit", menu_kind::normal},
      {9, "Left Bottom", menu_kind::radio},
      {21, "Vertical", menu_kind::radio},
      {22, "Bar Invert", menu_kind::check},
      {24, "D&uplicate Channel Sends in Main Window", menu_kind::check},
      {34, "Enable Sounds", menu_kind::check},
      {35, "Use Default Preferences", menu_kind::normal},
      {46, "Brown", menu_kind::radio},
      {37, "Brown", menu_kind::radio},
      {58, "Maze3", menu_kind::radio},
      {64, "Bright Font Colors", menu_kind::radio},
      {33, "Compact Font", menu_kind::check},
      {110, "Not Connected", menu_kind::normal},
      {83, "&Online Maps", menu_kind::normal},
      {70, "Docked Map", menu_kind::check},
      {79, "Vellmoor &Web Site", menu_kind::normal},
      {91, "F.A.&Q.", menu_kind::normal},
      {93, "&About", menu_kind::normal},
  };
  // Looks items up by command because labels repeat: 46 and 37 are both "Brown" and differ only in
  // the theme they set.
  for (const item &it : items) {
    SCOPED_TRACE(it.command);
    const int i = index_of(it.command);
    // Must be an assertion: going on with -1 would index the table out of range in the two
    // comparisons below.
    ASSERT_GE(i, 0);
    EXPECT_STREQ(menu_table_entry(i).label, it.label);
    EXPECT_EQ(menu_table_entry(i).kind, it.kind);
  }
}

TEST(MenuTable, DefaultMarks) {
  const mw_settings s;
  // Left Bottom, Vertical, Blue buttons, Red background, Maze2, Default colours.
  EXPECT_EQ(marked_commands(s, menu_kind::radio), (std::vector<int>{9, 21, 51, 36, 57, 61}));
  // The 18 commands here are the check items that start on. The other six of the 24 check items,
  // 12, 13, 23, 26, 31 and 33, start off.
  EXPECT_EQ(marked_commands(s, menu_kind::check),
            (std::vector<int>{22, 14, 15, 16, 18, 17, 25, 24, 10, 11, 28, 27, 29, 30, 32, 34, 69, 70}));
}

TEST(MenuTable, RadioMarksFollowTheirValues) {
  struct radio_case {
    const char *name;
    std::function<void(mw_settings &)> change;
    int marked;
    int unmarked;
  };
  // Each row changes one field, then names an item that must gain the mark and one that must not
  // have it. Command order does not follow setting values: style 4 marks 59 while style 5 marks
  // 58, so computing the command by a plain offset would swap them. The last two rows use values
  // no item stands for, where the mark falls to 45 or 54, not to the default item.
  const radio_case cases[] = {
      {"Bubbles is style 4", [](mw_settings &s) { s.theme_bg_setting = 4; }, 59, 58},
      {"Maze3 is style 5", [](mw_settings &s) { s.theme_bg_setting = 5; }, 58, 59},
      {"button theme 40 is Brown", [](mw_settings &s) { s.current_theme = 40; }, 46, 51},
      {"background theme 90 is Grey", [](mw_settings &s) { s.current_background_theme = 90; }, 44, 36},
      {"background theme 0 is Yellow", [](mw_settings &s) { s.current_background_theme = 0; }, 38, 36},
      {"font colours 1 is Bright", [](mw_settings &s) { s.font_colors_setting = 1; }, 64, 61},
      {"font colours 2 is ZMud", [](mw_settings &s) { s.font_colors_setting = 2; }, 62, 61},
      {"layout 0 is Embedded", [](mw_settings &s) { s.current_layout = 0; }, 7, 9},
      {"group display 2 is Horizontal", [](mw_settings &s) { s.group_status_display = 2; }, 20, 21},
      {"unknown button theme keeps the first item", [](mw_settings &s) { s.current_theme = 3; }, 45, 51},
      {"unknown style keeps None", [](mw_settings &s) { s.theme_bg_setting = 9; }, 54, 57},
  };
  for (const radio_case &c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh defaults for each row keep one row's change from leaking into the next, which the
    // total of six marks depends on.
    mw_settings s;
    c.change(s);
    EXPECT_TRUE(menu_entry_marked(index_of(c.marked), s));
    EXPECT_FALSE(menu_entry_marked(index_of(c.unmarked), s));
    // Exactly one mark per radio group.
    EXPECT_EQ(marked_commands(s, menu_kind::radio).size(), 6u);
  }
}

TEST(MenuTable, EachCheckItemMirrorsItsOwnSetting) {
  // Pairs a command with a pointer to the bool it shows, so one loop can flip any setting. A new
  // check item needs a row here, or the count at the end of the test fails.
  const std::pair<int, bool mw_settings::*> checks[] = {
      {22, &mw_settings::group_status_inverted_bars}, {14, &mw_settings::status_bar},
      {15, &mw_settings::sky_bar},                    {16, &mw_settings::hpbar_enable},
      {18, &mw_settings::enemy_hpbar_enable},         {17, &mw_settings::exp_display},
      {25, &mw_settings::colorflash_enable},          {23, &mw_settings::channel_window_enable},
      {24, &mw_settings::channel_window_dupe},        {10, &mw_settings::popup_display},
      {13, &mw_settings::fkey_button_display},        {12, &mw_settings::direction_button_enable},
      {11, &mw_settings::hint_button_enable},         {26, &mw_settings::cmd_pushthrough},
      {28, &mw_settings::local_echo},                 {27, &mw_settings::cmd_separator},
      {29, &mw_settings::keypad_walking},             {30, &mw_settings::mw_scrollbar_enable},
      {31, &mw_settings::locking_scrollback_enable},  {32, &mw_settings::url_hotlinking},
      {34, &mw_settings::system_audio_enable},        {33, &mw_settings::compact_mode},
      {69, &mw_settings::automap_display},            {70, &mw_settings::automap_docked},
  };
  const mw_settings defaults;
  for (auto [command, member] : checks) {
    SCOPED_TRACE(command);
    mw_settings s;
    // Flipping, instead of setting to true, guarantees a change whether the default is on or off.
    s.*member = !(s.*member);
    // Only this item's mark changes.
    for (int i = 0; i < menu_table_size(); i++) {
      const menu_entry &e = menu_table_entry(i);
      if (e.kind != menu_kind::check) continue;
      // The item under test must show the flipped value and the rest must match their default
      // marks, so an item wired to a neighbour's setting fails on both rows.
      EXPECT_EQ(menu_entry_marked(i, s), e.command == command ? s.*member : menu_entry_marked(i, defaults))
          << "item " << e.command;
    }
  }
  int check_items = 0;
  for (int i = 0; i < menu_table_size(); i++) check_items += menu_table_entry(i).kind == menu_kind::check;
  EXPECT_EQ(std::size(checks), size_t(check_items));  // every check item is listed
}

TEST(MenuTable, PopupsPlaceholderAndMapSizeItemsAreDisabled) {
  // Relies on automap_display being on by default; only the second settings object turns it off.
  mw_settings shown;
  mw_settings hidden;
  hidden.automap_display = false;
  for (int i = 0; i < menu_table_size(); i++) {
    const int command = menu_table_entry(i).command;
    if (command == 0) continue;
    SCOPED_TRACE(command);
    // Commands 71 to 75 depend on the map being displayed: 73 is enabled with shown and disabled
    // with hidden, while 70 stays enabled in both. Command 110 is disabled either way.
    const bool map_size = command >= 71 && command <= 75;
    EXPECT_EQ(menu_entry_enabled(i, shown), command != 110);
    EXPECT_EQ(menu_entry_enabled(i, hidden), command != 110 && !map_size);
  }
}

}  // namespace
