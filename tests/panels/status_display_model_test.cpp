/*
 * Tests the data side of the status display, without any drawing. Text records for hit points,
 * experience and the enemy are applied to a status_display_model, which stores the numbers and
 * returns a status_record_effect saying whether to repaint and whether to show or hide the panel.
 * The stored values and the returned effect are checked separately, because a record can be stored
 * without causing a repaint. The result also depends on the parts that are switched on, which the
 * caller passes in with enemy and experience records.
 */
#include "panels/brel_status_display_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "panels/brel_status_fields.h"

namespace {

using V = panel_visibility;
// The three flags stand for the main bars, the experience bar and the enemy bar, in that order.
const status_display_parts all_on{true, true, true};
const status_display_parts all_off{false, false, false};

// Lists the values in the order the hit point record sends them, so a table row can mirror its
// payload.
std::vector<int> values(const status_display_model &m) {
  return {m.hp, m.max_hp, m.mana, m.max_mana, m.movement, m.max_movement};
}

TEST(StatusFields, LeadingIntegers) {
  struct {
    const char *text;
    int value;
  } cases[] = {
      {"42", 42},          {"  -7", -7},         {"+5x", 5},      {"12abc", 12}, {"abc", 0}, {"", 0},
      {"-", 0},            {"99999999999", 2147483647},          {"-99999999999", -2147483647 - 1},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"\t\n 8", 8},
  };
  // There is no error result: text without digits gives 0, the same as a real zero. Values outside
  // the int range stop at its limits. The smallest int is written as -2147483647 - 1 because
  // 2147483648 does not fit an int literal.
  for (const auto &c : cases) EXPECT_EQ(leading_int(c.text), c.value) << c.text;
}

TEST(StatusDisplayModel, ResetValues) {
  status_display_model m;
  // Each kind of record is applied first, so reset() has something to undo in every group of
  // fields.
  m.apply_hp("1 2 3 4 5 6");
  m.apply_enemyhp("50 rat", all_on);
  m.apply_xpp("500", all_on);
  m.reset();
  EXPECT_EQ(values(m), (std::vector<int>{-1, 1, -1, 1, -1, 1}));
  EXPECT_EQ(m.enemy_percent, -1);
  EXPECT_EQ(m.enemy_name, "(no enemy)");
  for (int share : m.experience) EXPECT_EQ(share, 0);
}

TEST(StatusDisplayModel, HpRecords) {
  struct {
    const char *payload;
    std::vector<int> stored;
    bool repaint;
  } cases[] = {
      {"100 200 50 50 30 30", {100, 200, 50, 50, 30, 30}, true},
      // Fields present are stored; an incomplete record never repaints.
      {"100 200 50", {100, 200, 50, 1, -1, 1}, false},
      {"", {-1, 1, -1, 1, -1, 1}, false},
      {"   \t\n", {-1, 1, -1, 1, -1, 1}, false},
      // Bad numbers read their leading digits, or 0.
      {"12abc x 5 -3 +4 7\n", {12, 0, 5, -3, 4, 7}, true},
      {"1\t2\n3  4 5 6 extra", {1, 2, 3, 4, 5, 6}, true},
      {"2147483648 99999999999999 0 0 0 0", {2147483647, 2147483647, 0, 0, 0, 0}, true},
  };
  for (const auto &c : cases) {
    status_display_model m;
    // Fields are stored as they are read, so "100 200 50" changes three values and leaves the
    // others at their reset state. A word without digits becomes 0 and still takes up its place;
    // text after the sixth field is ignored.
    const status_record_effect effect = m.apply_hp(c.payload);
    EXPECT_EQ(values(m), c.stored) << c.payload;
    EXPECT_EQ(effect.repaint, c.repaint) << c.payload;
    EXPECT_EQ(effect.visibility, V::unchanged);
  }
}

TEST(StatusDisplayModel, HpRepaintsOnlyOnChange) {
  status_display_model m;
  EXPECT_TRUE(m.apply_hp("10 20 30 40 50 60").repaint);
  EXPECT_FALSE(m.apply_hp("10 20 30 40 50 60").repaint);
  EXPECT_TRUE(m.apply_hp("10 20 30 40 50 61").repaint);
  // The reset values themselves count as a change when a record repeats them.
  m.reset();
  // The record equals the six values reset() has just stored, so nothing differs and no repaint is
  // asked for.
  EXPECT_FALSE(m.apply_hp("-1 1 -1 1 -1 1").repaint);
}

TEST(StatusDisplayModel, XppSortsAndFillsZeros) {
  struct {
    const char *payload;
    std::vector<int> shares;
  } cases[] = {
      {"300 800", {800, 300, 0, 0, 0, 0, 0, 0}},
      {"1000", {1000, 0, 0, 0, 0, 0, 0, 0}},
      {"-50", {0, 0, 0, 0, 0, 0, 0, -50}},
      {"1 2 3 4 5 6 7 8 9 10", {8, 7, 6, 5, 4, 3, 2, 1}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto &c : cases) {
    status_display_model m;
    // Eight fives are stored first, so shares missing from the next record must become 0 rather
    // than keep the old value. Only the first eight numbers count: 9 and 10 are dropped before
    // sorting, otherwise 10 would lead. A negative share sorts behind the zeros.
    m.apply_xpp("5 5 5 5 5 5 5 5", all_on);
    m.apply_xpp(c.payload, all_on);
    EXPECT_EQ(std::vector<int>(std::begin(m.experience), std::end(m.experience)), c.shares) << c.payload;
  }
}

TEST(StatusDisplayModel, XppRepaintNeedsAChangeAndTheSetting) {
  status_display_model m;
  EXPECT_TRUE(m.apply_xpp("300 800", all_on).repaint);
  // Compared position by position before sorting: the stored order is 800 300.
  EXPECT_FALSE(m.apply_xpp("800 300", all_on).repaint);
  // Position 0 compares 300 with the stored 800, so this asks for a repaint although sorting gives
  // the same list again.
  EXPECT_TRUE(m.apply_xpp("300 800", all_on).repaint);
  EXPECT_FALSE(m.apply_xpp("100", {true, false, true}).repaint);
  // With the experience bar off the shares are still stored, so they are current when it is
  // switched on.
  EXPECT_EQ(m.experience[0], 100);
}

TEST(StatusDisplayModel, EnemyRecords) {
  status_display_model m;
  // A number alone is stored and nothing else happens.
  EXPECT_EQ(m.apply_enemyhp("57", all_on), (status_record_effect{false, V::unchanged}));
  EXPECT_EQ(m.enemy_percent, 57);
  EXPECT_EQ(m.enemy_name, "(no enemy)");

  EXPECT_EQ(m.apply_enemyhp("57 a large rat", all_on), (status_record_effect{true, V::show}));
  EXPECT_EQ(m.enemy_name, "a large rat");
  EXPECT_EQ(m.apply_enemyhp("60 a large rat", all_on), (status_record_effect{true, V::show}));
  // Show is returned even when nothing changed; only the repaint depends on a difference.
  EXPECT_EQ(m.apply_enemyhp("60 a large rat", all_on), (status_record_effect{false, V::show}));
  // Blanks inside the name are kept; the name ends at a line feed.
  m.apply_enemyhp("12   the  guard\nrest", all_on);
  EXPECT_EQ(m.enemy_name, "the  guard");
  // Every part off: the panel hides.
  EXPECT_EQ(m.apply_enemyhp("10 bat", all_off).visibility, V::hide);
  // One part switched on, here the experience bar, is enough to keep the panel shown.
  EXPECT_EQ(m.apply_enemyhp("10 bat", {false, true, false}).visibility, V::show);
}

TEST(StatusDisplayModel, EnemyNameIsCut) {
  status_display_model m;
  const std::string payload = "5 " + std::string(7000, 'n');
  m.apply_enemyhp(payload.c_str(), all_on);
  // A name is limited to 5999 characters; the rest of the 7000 is dropped.
  EXPECT_EQ(m.enemy_name.size(), 5999u);
}

TEST(StatusDisplayModel, EnemyClearedByEmptyRecordOrNcombat) {
  for (bool through_ncombat : {false, true}) {
    SCOPED_TRACE(through_ncombat);
    status_display_model m;
    m.shown = all_on;
    m.apply_enemyhp("57 rat", all_on);
    // Runs the same checks through both ways of clearing the enemy, which must leave the model in
    // the same state.
    auto clear = [&](const status_display_parts &s) {
      return through_ncombat ? m.clear_enemy(s) : m.apply_enemyhp("", s);
    };
    EXPECT_EQ(clear(all_on), (status_record_effect{true, V::unchanged}));
    EXPECT_EQ(m.enemy_percent, -1);
    EXPECT_EQ(m.enemy_name, "(no enemy)");
    EXPECT_TRUE(m.shown.enemy_bar);
    // With the enemy bar switched off the panel's flag follows, without a repaint.
    EXPECT_EQ(clear({true, true, false}), (status_record_effect{false, V::unchanged}));
    // Clearing copies the enemy bar setting into shown, which the painter and the tooltips work
    // from.
    EXPECT_FALSE(m.shown.enemy_bar);
  }
}

}  // namespace
