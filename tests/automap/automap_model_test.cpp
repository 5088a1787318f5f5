/*
 * Drives the automap model with built map payloads and checks its slide, zoom, bump and queue
 * state tick by tick. A payload given to display_socket_data() is shown at once, while
 * map_record() holds it back when a slide is running or other maps wait. Each animation_step()
 * moves the current animation on and, once it has settled, brings out the next waiting map; it
 * returns false when nothing is left to do. Tests tell maps apart by the id of the centre room, so
 * they can follow which map is showing.
 */
#include "automap/brel_automap_model.h"

#include <gtest/gtest.h>

#include <string>

#include "automap/map_text.h"
#include "support/brel_random.h"
#include "support/test_env.h"

namespace {

// A map whose centre room carries the given id, so tests can tell maps apart.
std::string map_with_id(int id, char movement = 'A') { return map_text().movement(movement).room(11, 11, 3, 0, id).str(); }

// Takes the path that may queue, unlike display_socket_data(). The default movement 'A' of
// map_with_id() starts a slide, so a second map sent right after the first has to wait.
void send_map(brel_automap_model &m, const std::string &payload) { m.map_record(payload.c_str(), (int)payload.size()); }

// Cell (11, 11) is the middle of the 23 by 23 grid; it reads 0 when no map is shown.
int centre_id(const brel_automap_model &m) { return m.grid().at(11, 11).room_id; }

// Ticks until nothing moves; fails after a bound so a stuck animation shows.
int settle(brel_automap_model &m) {
  int ticks = 0;
  while (m.animation_step()) {
    if (++ticks > 10000) {
      ADD_FAILURE() << "animation never ends";
      break;
    }
  }
  return ticks;
}

TEST(AutomapModel, MovementLetterStartsTheSlide) {
  struct movement_case {
    char letter;
    // One room is two cells, so with 11-pixel cells a 1 here means an offset of 22 pixels. Letters
    // without a direction give no offset but still start the animation.
    int x, y;  // in rooms (2s)
  } cases[] = {{'A', 0, 1}, {'B', -1, 0}, {'C', 0, -1}, {'D', 1, 0}, {'E', -1, 1},
               {'F', -1, -1}, {'G', 1, -1}, {'H', 1, 1}, {'@', 0, 0}, {'Z', 0, 0}};
  for (const movement_case &c : cases) {
    SCOPED_TRACE(c.letter);
    brel_automap_model m(11);
    m.display_socket_data(map_with_id(1, c.letter).c_str());
    EXPECT_EQ(m.scroll_x(), c.x * 22);
    EXPECT_EQ(m.scroll_y(), c.y * 22);
    EXPECT_TRUE(m.animating());
    EXPECT_TRUE(m.picture_stale());
  }
}

TEST(AutomapModel, SlideMovesTowardZeroWithoutCrossing) {
  brel_random random;
  brel_automap_model m(11, &random);
  m.display_socket_data(map_with_id(1, 'F').c_str());  // (-22, -22)
  int previous = m.scroll_x();
  int ticks = 0;
  while (m.scroll_x() != 0) {
    ASSERT_TRUE(m.animation_step());
    const int step = m.scroll_x() - previous;
    // The last step covers only what remains and may be shorter than 2, so the lower bound applies
    // just while the offset is not yet zero. At 2 or 3 pixels a tick, 22 pixels take 8 to 11
    // ticks.
    if (m.scroll_x() != 0) EXPECT_GE(step, 2);  // (11 + 0..3) / 4
    EXPECT_LE(step, 3);
    EXPECT_LE(m.scroll_x(), 0);
    EXPECT_EQ(m.scroll_x(), m.scroll_y());
    previous = m.scroll_x();
    ASSERT_LT(++ticks, 100);
  }
  // The tick that settles the map finds nothing queued and ends the animation.
  EXPECT_FALSE(m.animating());
  EXPECT_FALSE(m.animation_step());
}

TEST(AutomapModel, ZoomGrowsToNineThenStopsAndShrinksToZero) {
  brel_automap_model m(11);
  m.display_socket_data(map_text().zoom('A').str().c_str());
  // The step is recorded before the first tick, so the list includes the value the payload itself
  // sets: 1 when growing, 9 when shrinking.
  std::vector<int> steps{m.zoom_step()};
  while (m.zoom_step() != 0) {
    m.animation_step();
    steps.push_back(m.zoom_step());
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
  m.display_socket_data(map_text().zoom('B').str().c_str());
  steps = {m.zoom_step()};
  while (m.zoom_step() != 0) {
    m.animation_step();
    steps.push_back(m.zoom_step());
  }
  EXPECT_EQ(steps, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(AutomapModel, MapsDuringASlideWaitAndShowInOrder) {
  brel_automap_model m(11);
  send_map(m, map_with_id(1));
  EXPECT_EQ(centre_id(m), 1);
  send_map(m, map_with_id(2));
  send_map(m, map_with_id(3));
  EXPECT_EQ(centre_id(m), 1);
  EXPECT_EQ(m.queued_maps(), 2);
  std::vector<int> shown{centre_id(m)};
  // The centre id is recorded only when it changes, which reduces many ticks per map to the order
  // in which the maps appeared.
  while (m.animation_step())
    if (centre_id(m) != shown.back()) shown.push_back(centre_id(m));
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.queued_maps(), 0);
}

TEST(AutomapModel, MapArrivingWhileOthersWaitQueuesBehindThem) {
  brel_automap_model m(11);
  send_map(m, map_with_id(1));
  send_map(m, map_with_id(2, '@'));  // no slide of its own
  send_map(m, map_with_id(3));
  // Settle the first slide: map 2 comes out of the queue with nothing moving.
  while (centre_id(m) != 2) ASSERT_TRUE(m.animation_step());
  EXPECT_FALSE(m.moving());
  // Nothing moves at this point but map 3 is still waiting, so an idle animation alone is not
  // enough reason to show a map directly.
  send_map(m, map_with_id(4, '@'));
  EXPECT_EQ(centre_id(m), 2) << "a new map must not jump the queue";
  settle(m);
  EXPECT_EQ(centre_id(m), 4);
}

TEST(AutomapModel, LongQueueRaisesTheSpeedBoost) {
  brel_automap_model m(11);
  send_map(m, map_with_id(1));
  // Four maps wait behind the first. Showing map 2 leaves three waiting and a boost of 1; showing
  // map 3 raises it to 2. The boost is back at 0 once the queue has run dry.
  for (int id = 2; id <= 5; id++) send_map(m, map_with_id(id));
  while (centre_id(m) == 1) m.animation_step();
  EXPECT_EQ(m.queued_maps(), 3);
  EXPECT_EQ(m.speed_boost(), 1);
  while (centre_id(m) == 2) m.animation_step();
  EXPECT_EQ(m.speed_boost(), 2);
  settle(m);
  EXPECT_EQ(centre_id(m), 5);
  EXPECT_EQ(m.speed_boost(), 0);
}

TEST(AutomapModel, FloodKeepsOnlyTheNewestWaitingMaps) {
  brel_automap_model m(11);
  send_map(m, map_with_id(1));
  for (int id = 2; id <= 5000; id++) {
    // The ids run from 2 to 61, so the 63 sent at the end cannot be mistaken for a map of the
    // flood.
    send_map(m, map_with_id(id % 60 + 2));
    ASSERT_LE(m.queued_maps(), automap_queue_limit);
    // One tick for seven maps lets the queue fill faster than it drains, which keeps it pressed
    // against its limit.
    if (id % 7 == 0) m.animation_step();
    ASSERT_LE(m.speed_boost(), automap_queue_limit);
  }
  send_map(m, map_with_id(63));
  EXPECT_EQ(m.queued_maps(), automap_queue_limit);
  settle(m);
  EXPECT_EQ(centre_id(m), 63) << "the newest map is the one left showing";
}

TEST(AutomapModel, OversizedQueuedMapIsCut) {
  skiff_test::debug_level_guard level;
  set_debug_level(2);
  const std::string log = skiff_test::capture_debug_log();
  brel_automap_model m(11);
  send_map(m, map_with_id(1));
  // The room data comes first and the filler last, so cutting the tail leaves a complete map with
  // id 2.
  std::string big = map_with_id(2) + std::string(5000, 'Q');
  send_map(m, big);
  // The message appears when the map is queued, before it is shown, and reports the length before
  // the cut.
  EXPECT_NE(skiff_test::read_file(log).find("queue_socket_data() - automap too big, got len " +
                                            std::to_string(big.size()) + ".\n"),
            std::string::npos);
  settle(m);
  EXPECT_EQ(centre_id(m), 2);
}

TEST(AutomapModel, BumpJoltsTwoThirdsOfACellAwayFromTheWall) {
  const int s = 11;
  struct bump_case {
    const char *payload;
    bool bumps;
    // Expected offsets into the picture: a positive x moves the map left on screen and a negative
    // y moves it down. With s = 11 the jolt is 22 / 3 = 7 pixels, and -22 / 3 truncates to -7.
    // Payload "4" thus gives (7, -7), down and to the left.
    int x, y;
  } cases[] = {
      {"0", true, 0, -2 * s / 3}, {"1", true, 2 * s / 3, 0},  {"2", true, 0, 2 * s / 3},
      {"3", true, -2 * s / 3, 0}, {"4", true, 2 * s / 3, -2 * s / 3}, {"5", true, 2 * s / 3, 2 * s / 3},
      {"6", true, -2 * s / 3, 2 * s / 3}, {"7", true, -2 * s / 3, -2 * s / 3}, {"+2", true, 0, 2 * s / 3},
      {"8", false, 0, 0}, {"-1", false, 0, 0}, {"x", false, 0, 0}, {"", false, 0, 0}, {"-", false, 0, 0},
      {"99999999999", false, 0, 0},
  };
  for (const bump_case &c : cases) {
    SCOPED_TRACE(c.payload);
    brel_automap_model m(s);
    EXPECT_EQ(m.bump(c.payload), c.bumps);
    EXPECT_EQ(m.scroll_x(), c.x);
    EXPECT_EQ(m.scroll_y(), c.y);
    EXPECT_EQ(m.animating(), c.bumps);
    if (c.bumps) {
      // The first bump is still running here, so the same valid payload is refused until settle()
      // has finished it.
      EXPECT_FALSE(m.bump(c.payload)) << "a bump during a bump is ignored";
      settle(m);
      EXPECT_FALSE(m.moving());
    }
  }
}

TEST(AutomapModel, BumpDuringASlideIsIgnored) {
  brel_automap_model m(11);
  send_map(m, map_with_id(1, 'B'));
  const int x = m.scroll_x(), y = m.scroll_y();
  EXPECT_FALSE(m.bump("2"));
  EXPECT_EQ(m.scroll_x(), x);
  EXPECT_EQ(m.scroll_y(), y);
}

TEST(AutomapModel, ResetForgetsMapQueueAreaAndCombat) {
  brel_automap_model m(11);
  send_map(m, map_with_id(1));
  send_map(m, map_with_id(2));
  m.set_area_name("Old Town");
  m.set_combat(true);
  // Clears the stale mark first, so that finding it set afterwards shows that reset() asks for a
  // new picture.
  m.picture_rebuilt();
  m.reset();
  EXPECT_EQ(centre_id(m), 0);
  EXPECT_EQ(m.queued_maps(), 0);
  EXPECT_FALSE(m.moving());
  EXPECT_STREQ(m.area_name(), "");
  EXPECT_FALSE(m.combat());
  EXPECT_TRUE(m.picture_stale());
  EXPECT_EQ(m.speed_boost(), 0);
}

TEST(AutomapModel, CellSizeIsOddAndBounded) {
  struct size_case {
    // Even sizes go up to the next odd one, 10 to 11, and the result is held between 5 and 41, so
    // 42 becomes 41.
    int asked, used;
  } cases[] = {{11, 11}, {10, 11}, {4, 5}, {-3, 5}, {5, 5}, {15, 15}, {41, 41}, {42, 41}, {400, 41}};
  for (const size_case &c : cases) {
    brel_automap_model m(c.asked);
    EXPECT_EQ(m.cell_size(), c.used) << c.asked;
  }
  brel_automap_model m(5);
  m.decrease_size();
  EXPECT_EQ(m.cell_size(), 5);
  m.set_cell_size(automap_max_cell_size);
  m.increase_size();
  EXPECT_EQ(m.cell_size(), automap_max_cell_size);
  EXPECT_EQ(m.view_size(), 18 * automap_max_cell_size + 3);
  // The largest picture stays a few screens' worth of memory.
  EXPECT_LE((long)m.picture_size() * m.picture_size() * 4, 4L * 1024 * 1024);
  m.set_cell_size(automap_medium_cell_size);
  // The medium size is 11: 18 * 11 + 3 = 201.
  EXPECT_EQ(m.view_size(), 201);
}

TEST(AutomapModel, AreaNameIsCutAt5999Characters) {
  brel_automap_model m(11);
  m.set_area_name(std::string(7000, 'x').c_str());
  EXPECT_EQ(std::string(m.area_name()).size(), 5999u);
}

}  // namespace
