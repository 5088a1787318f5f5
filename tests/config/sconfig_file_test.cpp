// The per-character file: its exact layout, round trips, tolerant reading and
// the corrections applied to values read from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/config_directory.h"
#include "support/debug_log.h"
#include "config/brel_xml_writer.h"
#include "config/char_cfg_file.h"
#include "config/sconfig.h"
#include "sconfig_recorder.h"
#include "support/test_env.h"

namespace {

// Drops the directory remembered from an earlier test before setting it up again. The pointer goes
// straight into a std::string, so the setup must have succeeded by then.
std::string config_dir() {
  reset_config_directory_for_tests();
  brel_client_set_up_config_directory("Vellmoor");
  return get_config_directory();
}

// The 999 is a marker: the round trip test searches the saved text for it and expects 0 after
// loading, which shows that requested sizes are not stored.
popup_window_geometry popup(const char *name, int x, int y, int width, int height) {
  popup_window_geometry p;
  p.set_name(name);
  p.x = x, p.y = y, p.width = width, p.height = height;
  p.requested_width = 999;  // never written
  return p;
}

// Supplies the name that a record needs to be accepted, so a case only lists the elements it is
// about. The children go in as they are and must already be escaped, well-formed XML.
std::string single_config(const std::string &children) {
  return "<single_config>\n<name>V</name>\n" + children + "\n</single_config>\n";
}

// Only the name, fonts and popups are set, so the option lines also pin the default values and the
// order of the elements. Changing a default or moving an option means changing this text too.
TEST(CharConfigFile, WrittenLayoutIsExact) {
  char_cfg cfg;
  cfg.name = "Rook";
  cfg.font = "Mono 10";
  cfg.font_size = 10;
  cfg.button_font = "Sans 6";
  cfg.button_font_size = 6;
  cfg.popup_windows = {popup("chat", 1, 2, 3, 4), popup("map", -5, 6, 0, 0)};
  // The writer collects into a string, so this test needs no config directory.
  brel_xml_string_writer writer;
  write_char_cfg(writer, cfg);
  const char *expected =
      "<single_config>\n"
      "  <name>Rook</name>\n"
      "  <font>Mono 10</font>\n"
      "  <font_size>10</font_size>\n"
      "  <button_font>Sans 6</button_font>\n"
      "  <button_font_size>6</button_font_size>\n"
      "  <keypad_walking>1</keypad_walking>\n"
      "  <url_hotlinking>1</url_hotlinking>\n"
      "  <compact_mode>0</compact_mode>\n"
      "  <local_echo>1</local_echo>\n"
      "  <cmd_separator>1</cmd_separator>\n"
      "  <cmd_pushthrough>0</cmd_pushthrough>\n"
      "  <hint_button_enable>1</hint_button_enable>\n"
      "  <direction_button_enable>0</direction_button_enable>\n"
      "  <fkey_button_display>0</fkey_button_display>\n"
      "  <button_tooltips>0</button_tooltips>\n"
      "  <status_bar>1</status_bar>\n"
      "  <sky_bar>1</sky_bar>\n"
      "  <exp_display>1</exp_display>\n"
      "  <hpbar_enable>1</hpbar_enable>\n"
      "  <hp_display>0</hp_display>\n"
      "  <enemy_hpbar_enable>1</enemy_hpbar_enable>\n"
      "  <enemy_hp_display>1</enemy_hp_display>\n"
      "  <group_status_display>1</group_status_display>\n"
      "  <group_status_inverted_bars>1</group_status_inverted_bars>\n"
      "  <popup_display>1</popup_display>\n"
      "  <locking_scrollback_enable>0</locking_scrollback_enable>\n"
      "  <mw_scrollbar_enable>1</mw_scrollbar_enable>\n"
      "  <current_layout>2</current_layout>\n"
      "  <current_theme>1</current_theme>\n"
      "  <current_background_theme>2</current_background_theme>\n"
      "  <font_colors_setting>0</font_colors_setting>\n"
      "  <theme_bg_setting>3</theme_bg_setting>\n"
      "  <automap_docked>1</automap_docked>\n"
      "  <automap_display>1</automap_display>\n"
      "  <automap_size>11</automap_size>\n"
      "  <input_height>48</input_height>\n"
      "  <channel_window_enable>0</channel_window_enable>\n"
      "  <channel_window_height>25</channel_window_height>\n"
      "  <channel_window_dupe>1</channel_window_dupe>\n"
      "  <colorflash_enable>1</colorflash_enable>\n"
      "  <popup_window_list>\n"
      "    <single_popup_window>\n"
      "      <name>chat</name>\n"
      "      <x>1</x>\n"
      "      <y>2</y>\n"
      "      <width>3</width>\n"
      "      <height>4</height>\n"
      "    </single_popup_window>\n"
      "    <single_popup_window>\n"
      "      <name>map</name>\n"
      "      <x>-5</x>\n"
      "      <y>6</y>\n"
      "      <width>0</width>\n"
      "      <height>0</height>\n"
      "    </single_popup_window>\n"
      "  </popup_window_list>\n"
      "</single_config>\n";
  EXPECT_EQ(writer.text(), expected);
}

// A value other than the default for every option, valid after validation.
char_cfg every_option_changed() {
  char_cfg cfg;
  // This flips the on/off options, but a wider one lands out of range: an input height of 48
  // becomes -47. The assignments below therefore have to follow the loop and give those options
  // valid values that differ from their defaults. A new option that is not a plain switch needs a
  // line there as well, or loading may correct it and the round trip fails.
  for (int i = 0; i < OPTION_COUNT; i++) cfg.options[i] = 1 - cfg.options[i];
  cfg.options[OPT_GROUP_STATUS_DISPLAY] = 2;
  cfg.options[OPT_CURRENT_LAYOUT] = 0;
  cfg.options[OPT_CURRENT_THEME] = 80;
  cfg.options[OPT_CURRENT_BACKGROUND_THEME] = 70;
  cfg.options[OPT_FONT_COLORS_SETTING] = 3;
  cfg.options[OPT_THEME_BG_SETTING] = 5;
  cfg.options[OPT_AUTOMAP_SIZE] = 222;
  cfg.options[OPT_INPUT_HEIGHT] = 333;
  cfg.options[OPT_CHANNEL_WINDOW_HEIGHT] = 44;
  return cfg;
}

TEST(CharConfigFile, RoundTripKeepsEveryFieldAndReversesPopups) {
  // The directory has to be set up before a store saves or loads by character name.
  std::string dir = config_dir();
  char_cfg cfg = every_option_changed();
  // The ampersand is kept as it is in the file name but is a special character in XML, so this
  // name tests both uses.
  cfg.name = "Ann&Bo";
  cfg.font = "a<b&c > d";
  cfg.font_size = 17;
  cfg.button_font = "Teletype Bold 7";
  cfg.button_font_size = 7;
  cfg.popup_windows = {popup("first", 1, 2, 3, 4), popup("second", 5, 6, 7, 8), popup("third", 9, 10, 11, 12)};
  {
    // The saving store is gone before the loading one is made, so the values compared below can
    // only come from the file.
    SConfig writer_store;
    ASSERT_EQ(writer_store.save_char_config(cfg), 1);
  }
  std::string path = dir + "/char_configs/Ann&Bo.cfg";
  std::string first_text = skiff_test::read_file(path);
  EXPECT_NE(first_text.find("<font>a&lt;b&amp;c &gt; d</font>"), std::string::npos);
  EXPECT_EQ(first_text.find("999"), std::string::npos);  // requested sizes stay in memory

  SConfig store;
  char_cfg *loaded = store.get_or_load("Ann&Bo");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, cfg.name);
  EXPECT_EQ(loaded->font, cfg.font);
  EXPECT_EQ(loaded->font_size, 17);
  EXPECT_EQ(loaded->button_font, cfg.button_font);
  EXPECT_EQ(loaded->button_font_size, 7);
  // Going through the whole option table covers a newly added option without a change here; the
  // key in the message tells which one was lost.
  for (int i = 0; i < OPTION_COUNT; i++)
    EXPECT_EQ(loaded->options[i], cfg.options[i]) << option_table_entry((char_option)i).key;
  ASSERT_EQ(loaded->popup_windows.size(), 3u);
  // Saving keeps the order of the list and loading turns it round, so first, second, third comes
  // back as third, second, first. Entry i is therefore compared with the original at 2 - i.
  const char *reversed[] = {"third", "second", "first"};
  for (int i = 0; i < 3; i++) {
    const popup_window_geometry &p = loaded->popup_windows[i];
    const popup_window_geometry &original = cfg.popup_windows[2 - i];
    EXPECT_STREQ(p.name, reversed[i]);
    EXPECT_EQ(p.x, original.x);
    EXPECT_EQ(p.y, original.y);
    EXPECT_EQ(p.width, original.width);
    EXPECT_EQ(p.height, original.height);
    EXPECT_EQ(p.requested_width, 0);
  }

  // Saving the loaded record writes the reversed list, so the order in the file flips with each
  // load and save. The two position checks below compare the second text with the first.
  ASSERT_EQ(store.save_char_config(*loaded), 1);
  std::string second_text = skiff_test::read_file(path);
  EXPECT_LT(second_text.find("<name>third</name>"), second_text.find("<name>first</name>"));
  EXPECT_LT(first_text.find("<name>first</name>"), first_text.find("<name>third</name>"));
}

// One element with its raw text, and the number the record should hold after loading.
struct validation_case {
  const char *element;
  const char *value;
  int expected;
};

TEST(CharConfigFile, ValuesOutOfRangeAreCorrectedOnLoad) {
  // Cases sit on both sides of a limit: a font size of 150 stays and 151 falls back to 10; an
  // automap size of 400 stays and 401 becomes 11. On/off options keep only odd or even, so 2 gives
  // 0 while 3 and -1 give 1. The layout goes to the nearest valid value instead, 7 to 2 and -3 to
  // 0. Theme numbers are kept unchecked, even -8, and so is a button font size of 0.
  const validation_case cases[] = {
      {"font_size", "1", 10},           {"font_size", "151", 10},          {"font_size", "2", 2},
      {"font_size", "150", 150},        {"automap_size", "0", 11},         {"automap_size", "401", 11},
      {"automap_size", "400", 400},     {"input_height", "23", 48},        {"input_height", "801", 48},
      {"input_height", "24", 24},       {"channel_window_height", "81", 25}, {"channel_window_height", "9", 25},
      {"channel_window_height", "10", 10}, {"keypad_walking", "2", 0},   {"keypad_walking", "3", 1},
      {"colorflash_enable", "-1", 1},   {"hp_display", "6", 0},            {"current_layout", "7", 2},
      {"current_layout", "-3", 0},      {"current_layout", "1", 1},        {"group_status_display", "3", 0},
      {"group_status_display", "-1", 0}, {"group_status_display", "2", 2}, {"theme_bg_setting", "6", 3},
      {"theme_bg_setting", "-1", 3},    {"theme_bg_setting", "0", 0},      {"font_colors_setting", "-1", 0},
      {"font_colors_setting", "4", 0},  {"font_colors_setting", "3", 3},   {"current_theme", "12345", 12345},
      {"current_background_theme", "-8", -8}, {"button_font_size", "0", 0},
  };
  for (const validation_case &c : cases) {
    // A new store for each case, since they all load a record with the same name V.
    SConfig store;
    std::string element = std::string("<") + c.element + ">" + c.value + "</" + c.element + ">";
    char_cfg *cfg = load_single_config_text(store, single_config(element));
    ASSERT_NE(cfg, nullptr) << element;
    int got = 0;
    // The two font sizes are fields of their own; the rest are options found by key. The lookup
    // result is used directly as an index, so a misspelt element in the table would not be caught
    // before the array access.
    if (std::string(c.element) == "font_size")
      got = cfg->font_size;
    else if (std::string(c.element) == "button_font_size")
      got = cfg->button_font_size;
    else
      got = cfg->options[find_option_by_key(c.element)];
    EXPECT_EQ(got, c.expected) << element;
  }
}

// Children to load and the two values expected. An automap size of 11 or a font size of 9 is the
// default and means that no usable value was found.
struct tolerant_case {
  const char *children;
  int automap_size;
  int font_size;
};

// Each case mixes something odd with ordinary elements, to show that the oddity does not stop the
// elements after it from being read. A missing font size stays at 9, unlike an out of range one,
// which becomes 10.
TEST(CharConfigFile, TagsMatchWithoutCaseUpToTheFirstBlankInAnyOrder) {
  const tolerant_case cases[] = {
      {"<AUTOMAP_SIZE>40</AUTOMAP_SIZE><Font_Size>12</Font_Size>", 40, 12},
      {"<automap_size extra words>41</automap_size><font_size x y>13</font_size>", 41, 13},
      // Unknown elements, however nested, are skipped whole.
      {"<mystery><a>1</a><b><c>2</c></b></mystery><automap_size>42</automap_size>", 42, 9},
      {"<font_sizes>99</font_sizes><automap>5</automap><automap_size>43</automap_size>", 43, 9},
      // An unreadable value keeps the field and the rest of the file still counts.
      {"<font>caf\xe9</font><font_size>14</font_size><automap_size>44</automap_size>", 44, 14},
      {"<automap_size>x7</automap_size><font_size>15</font_size>", 11, 15},
  };
  for (const tolerant_case &c : cases) {
    SConfig store;
    char_cfg *cfg = load_single_config_text(store, single_config(c.children));
    ASSERT_NE(cfg, nullptr) << c.children;
    EXPECT_EQ(cfg->get(OPT_AUTOMAP_SIZE), c.automap_size) << c.children;
    EXPECT_EQ(cfg->font_size, c.font_size) << c.children;
    // The one case with a font holds a lone 0xE9 byte, which is not valid UTF-8, so the font stays
    // empty there as well.
    EXPECT_EQ(cfg->font, "") << c.children;
  }
  // The name may come last, after the popups.
  SConfig store;
  char_cfg *cfg = load_single_config_text(
      store,
      "<single_config><popup_window_list><junk>1</junk><SINGLE_POPUP_WINDOW><Y>7</Y><other><z>1</z></other>"
      "<name>who</name></SINGLE_POPUP_WINDOW></popup_window_list><colorflash_enable>0</colorflash_enable>"
      "<NAME>Late</NAME></single_config>");
  // The popup has a name element of its own, read before the record's. It must end up in the
  // popup, and the record must still wait for its own name, Late.
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(cfg->name, "Late");
  EXPECT_EQ(cfg->get(OPT_COLORFLASH_ENABLE), 0);
  ASSERT_EQ(cfg->popup_windows.size(), 1u);
  EXPECT_STREQ(cfg->popup_windows[0].name, "who");
  // The popup gives no x, so the default 48 remains, while the y given in capitals is read.
  EXPECT_EQ(cfg->popup_windows[0].x, 48);
  EXPECT_EQ(cfg->popup_windows[0].y, 7);
}

TEST(CharConfigFile, PopupRecordsAreCappedAndImpossibleSizesDropped) {
  std::string list = "<popup_window_list>";
  // Seventy records are more than the cap. Only the last, p69, has an impossible width; its height
  // of 200 would be fine by itself.
  for (int i = 0; i < 70; i++)
    list += "<single_popup_window><name>p" + std::to_string(i) + "</name><width>" +
            (i == 69 ? "99999" : "300") + "</width><height>200</height></single_popup_window>";
  list += "</popup_window_list>";
  SConfig store;
  char_cfg *cfg = load_single_config_text(store, single_config(list));
  ASSERT_NE(cfg, nullptr);
  // From p69 down to p6 is 64 records, so p0 to p5 are the ones dropped.
  ASSERT_EQ(cfg->popup_windows.size(), popup_window_geometry::max_records);
  // The newest (last in the file) first; the earliest ones went.
  EXPECT_STREQ(cfg->popup_windows.front().name, "p69");
  EXPECT_STREQ(cfg->popup_windows.back().name, "p6");
  // One impossible side clears both, since the valid height is lost with the width. The next
  // record, p68, keeps its 300, so the correction stays within one record.
  EXPECT_EQ(cfg->popup_windows.front().width, 0);
  EXPECT_EQ(cfg->popup_windows.front().height, 0);
  EXPECT_EQ(cfg->popup_windows[1].width, 300);

  // Records the running client adds are held to the same number.
  SConfig running;
  // Gives the store a current record, which the popup calls below work on.
  running.setup_default_config(nullptr);
  for (int i = 0; i < 70; i++) running.set_popup_window(popup(("new" + std::to_string(i)).c_str(), 1, 2, 3, 4));
  ASSERT_EQ(running.current()->popup_windows.size(), popup_window_geometry::max_records);
  EXPECT_STREQ(running.current()->popup_windows.front().name, "new69");
  // The name is already stored with width 3, so reading 0 shows both that the second call replaced
  // the record and that the negative width was dropped.
  running.set_popup_window(popup("new69", 1, 2, -5, 4));
  EXPECT_EQ(running.get_popup_window("new69").width, 0);
}

// Children to load with the layout and font colour setting expected. Where a case does not touch
// one of them, its default is listed: 2 for the layout, 0 for the colours.
struct legacy_case {
  const char *children;
  int layout;
  int font_colors;
};

TEST(CharConfigFile, OlderElementNamesStillCount) {
  // For use_new_layout, nonzero means layout 1 and zero means layout 0. It shares its option with
  // current_layout and the later element wins: 0 followed by -2 gives 1, while 1 followed by a
  // current_layout of 2 gives 2. The colour elements select 1, 2 or 3 when nonzero, but a zero
  // leaves the setting alone, so the 2 in the last case survives.
  const legacy_case cases[] = {
      {"<use_new_layout>5</use_new_layout>", 1, 0},
      {"<use_new_layout>0</use_new_layout>", 0, 0},
      {"<current_layout>0</current_layout><use_new_layout>-2</use_new_layout>", 1, 0},
      {"<use_new_layout>1</use_new_layout><current_layout>2</current_layout>", 2, 0},
      {"<bright_color_display>7</bright_color_display>", 2, 1},
      {"<zmud_color_display>1</zmud_color_display>", 2, 2},
      {"<zmud_color_display>0</zmud_color_display>", 2, 0},
      {"<GMUD_COLOR_DISPLAY>1</GMUD_COLOR_DISPLAY>", 2, 3},
      {"<font_colors_setting>2</font_colors_setting><gmud_color_display>0</gmud_color_display>", 2, 2},
  };
  for (const legacy_case &c : cases) {
    SConfig store;
    char_cfg *cfg = load_single_config_text(store, single_config(c.children));
    ASSERT_NE(cfg, nullptr) << c.children;
    EXPECT_EQ(cfg->get(OPT_CURRENT_LAYOUT), c.layout) << c.children;
    EXPECT_EQ(cfg->get(OPT_FONT_COLORS_SETTING), c.font_colors) << c.children;
  }
}

TEST(CharConfigFile, PopupNamesAreCutTo99Characters) {
  // The record with the overlong name is kept, and only the end of the name is lost: 120
  // characters come back as the first 99.
  std::string long_name(120, 'n');
  SConfig store;
  char_cfg *cfg = load_single_config_text(
      store, single_config("<popup_window_list><single_popup_window><name>" + long_name +
                           "</name></single_popup_window></popup_window_list>"));
  ASSERT_NE(cfg, nullptr);
  ASSERT_EQ(cfg->popup_windows.size(), 1u);
  EXPECT_EQ(std::string(cfg->popup_windows[0].name), long_name.substr(0, 99));
}

TEST(CharConfigFile, RecordsWithoutOrWithTheWrongNameAreDiscarded) {
  SConfig store;
  // Capturing starts before the loads so that their messages reach this log.
  std::string log = skiff_test::capture_debug_log();
  EXPECT_EQ(load_single_config_text(store, "<single_config><font_size>12</font_size></single_config>"), nullptr);
  // The last argument is the name the caller expects. It is compared with case, unlike the tags,
  // so v does not accept a record named V.
  EXPECT_EQ(load_single_config_text(store, single_config(""), "v"), nullptr);
  EXPECT_NE(load_single_config_text(store, single_config(""), "V"), nullptr);
  // Closed before the file is read below, so that all messages are in it.
  brel_client_debug_logfile_close();
  // Three loads went into this store and only the accepted one remains; a discarded record must
  // leave no entry behind.
  EXPECT_EQ(store.config_count(), 1);
  std::string text = skiff_test::read_file(log);
  // Searched for rather than compared whole, so other lines in the log do not matter.
  EXPECT_NE(text.find("Error in SConfig::load_xml_single_system_config(), missing name for loaded config.  "
                      "Ignoring.\n"),
            std::string::npos);
  EXPECT_NE(text.find("Error in SConfig::load_xml_single_system_config(), got bad name 'V' for loaded config 'v'.\n"),
            std::string::npos);
}

}  // namespace
