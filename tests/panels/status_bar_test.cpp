/*
 * Tests the status bar from its data to its pixels. Ping samples, icon records and sky records go
 * into a status_bar_model, the layout function places the items from the bar's size and the font,
 * and the painter and the pointer lookup both work from that model and geometry. The bar tests
 * mostly use an 800 by 21 bar, so the positions worked out in the layout test also hold for the
 * painting and tooltip tests.
 */
#include "panels/brel_status_bar_paint.h"

#include <gtest/gtest.h>

#include <string>

#include "draw/pixel_probe.h"
#include "panels/brel_status_icons.h"
#include "panels/golden_image.h"
#include "support/debug_log.h"
#include "support/test_env.h"

namespace {

const brel_font &test_font() {
  // Built on the first call and then shared, so the layout and the painter measure text with the
  // same font.
  static const brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal);
  return font;
}

TEST(StatusBarModel, PingAveragesTheLastFourSamples) {
  status_bar_model m;
  const int samples[] = {100, 100, 100, 100, 500, 500, 7};
  // The window holds four samples and the division drops the fraction: the first 500 gives (300 +
  // 500) / 4 = 200, and the last step gives (100 + 500 + 500 + 7) / 4 = 276.
  const int averages[] = {100, 100, 100, 100, 200, 300, 276};
  for (int i = 0; i < 7; i++) {
    m.add_ping_sample(samples[i]);
    EXPECT_EQ(m.ping_average, averages[i]) << i;
  }
  EXPECT_EQ(m.ping_samples, 4);
  m.reset();
  EXPECT_EQ(m.ping_samples, 0);
  EXPECT_EQ(m.ping_average, 0);
  // After a reset the sum is divided by the samples present: one sample of 40 averages 40, not 10.
  m.add_ping_sample(40);
  EXPECT_EQ(m.ping_average, 40);
}

TEST(StatusBarModel, IconsRecord) {
  struct {
    const char *payload;
    const char *on;
  } cases[] = {{"10", "10000"}, {"00001", "00001"}, {"", "00000"}, {"11111", "11111"},
               {"1x1 1", "10101"}, {"1111111", "11111"}, {" 1", "01000"}};
  for (const auto &c : cases) {
    status_bar_model m;
    // All icons are switched on first, so a payload shorter than five characters has to switch the
    // rest off. Each position is read by itself: in "1x1 1" the x and the blank count as off, and
    // characters after the fifth are ignored.
    m.set_icons("11111");
    m.set_icons(c.payload);
    std::string on;
    for (bool flag : m.icons) on += flag ? '1' : '0';
    EXPECT_EQ(on, c.on) << "'" << c.payload << "'";
  }
}

TEST(Skystate, ParsesFlagsNumbersAndTime) {
  struct {
    const char *payload;
    bool a, b, c;
    int terrain, minute;
    const char *time;
  } cases[] = {
      {"110 3 720 12:00 pm", true, true, false, 3, 720, "12:00 pm"},
      {"001 -2 +5", false, false, true, -2, 5, ""},
      // A character that is neither 0 nor 1 is read again for the next flag.
      {"1x1 0 0 dawn", true, false, false, 0, 0, "dawn"},
      {"1 1 1 2", true, false, false, 1, 1, "2"},
      {"x 7 99999999999 late\nnext line", false, false, false, 7, 2147483647, "late"},
      {"111 1 1500   six  words", true, true, true, 1, 1500, "six  words"},
  };
  for (const auto &c : cases) {
    // The flags end at the first character that does not fit, so "1 1 1 2" has one flag, then
    // terrain 1, minute 1 and the time "2". Numbers stop at the int limit, and the minute is
    // stored as sent, even 1500. Blanks before the time are skipped, those inside it are kept, and
    // a line feed ends it.
    skystate_record r;
    ASSERT_EQ(parse_skystate(c.payload, r), 1) << c.payload;
    EXPECT_EQ(r.outdoors, c.a) << c.payload;
    EXPECT_EQ(r.sky_visible, c.b) << c.payload;
    EXPECT_EQ(r.overcast, c.c) << c.payload;
    EXPECT_EQ(r.terrain, c.terrain) << c.payload;
    EXPECT_EQ(r.minute, c.minute) << c.payload;
    EXPECT_EQ(r.time_text, c.time) << c.payload;
  }
}

TEST(Skystate, BadNumbersChangeNothingAndAreLogged) {
  struct {
    const char *payload;
    const char *message;
  } cases[] = {
      {"", "bad value for terrain field."},
      {"110 x 720 noon", "bad value for terrain field."},
      {"110 3", "bad value for current_minute."},
      {"110 3 noon", "bad value for current_minute."},
      {"110 3 -x", "bad value for current_minute."},
  };
  for (const auto &c : cases) {
    skiff_test::debug_level_guard level;
    const std::string path = skiff_test::capture_debug_log();
    set_debug_level(2);
    skystate_record r;
    // Marker values show that a failed parse leaves the record alone, even for "110 3", where the
    // flags and the terrain were readable before the minute failed.
    r.time_text = "kept";
    r.minute = 99;
    EXPECT_EQ(parse_skystate(c.payload, r), 0) << c.payload;
    EXPECT_EQ(r.time_text, "kept");
    EXPECT_EQ(r.minute, 99);
    // The log is closed before it is read back. The comparison covers the whole file, so a second
    // message would fail the test too.
    brel_client_debug_logfile_close();
    EXPECT_EQ(skiff_test::read_file(path),
              std::string("brel_status_bar::update_sky_display() - ") + c.message + "\n")
        << c.payload;
  }
}

TEST(StatusBarLayout, RightHandItemsAndSkyBar) {
  // "00000 ms" and "00:00 pm" are 8 glyphs of 9 pixels.
  const status_bar_geometry g = layout_status_bar(800, 21, test_font());
  // Items are placed from the right edge with 10 pixels between them: the lock takes 21 (800 - 21
  // = 779), the ping ends at 769 and takes 72, the time ends at 697 - 10 = 687. The sky bar gets
  // what remains between 100 and 605.
  EXPECT_EQ(g.lock_right, 800);
  EXPECT_EQ(g.lock_x, 779);
  EXPECT_EQ(g.ping_right, 769);
  EXPECT_EQ(g.ping_x, 769 - 72);
  EXPECT_EQ(g.time_right, 687);
  EXPECT_EQ(g.time_x, 615);
  EXPECT_EQ(g.sky_x, 100);
  EXPECT_EQ(g.sky_width, 605 - 100);
  EXPECT_EQ(g.sky_y, 1);
  EXPECT_EQ(g.sky_height, 19);
  EXPECT_EQ(g.text_top, (21 - 12) / 2);
}

TEST(StatusBarLayout, NarrowBarPushesItemsPastTheEdge) {
  const status_bar_geometry wide = layout_status_bar(800, 21, test_font());
  const status_bar_geometry g = layout_status_bar(250, 21, test_font());
  // At 250 pixels the sky bar would have to end at 55, left of its own start at 100. It gets its
  // minimum width instead, and the other items move right, with the lock ending at 131 + 72 + 10 +
  // 72 + 10 + 21 = 316.
  EXPECT_EQ(g.sky_width, status_bar_min_sky_width);
  EXPECT_EQ(g.time_x, 100 + 21 + 10);
  EXPECT_GT(g.lock_right, 250);
  // The right-hand items keep their spacing.
  EXPECT_EQ(g.lock_right - g.lock_x, wide.lock_right - wide.lock_x);
  EXPECT_EQ(g.lock_x - g.ping_right, wide.lock_x - wide.ping_right);
  EXPECT_EQ(g.ping_x - g.time_right, wide.ping_x - wide.time_right);
}

// A model with a matching bitmap and geometry. Both are 800 by 21; changing one size without the
// other would put the probes in the wrong place.
struct bar_fixture {
  status_bar_model model;
  status_bar_geometry geometry = layout_status_bar(800, 21, test_font());
  brel_bitmap bitmap{800, 21};
  void paint(bool locked) {
    // The pictures are loaded before status_icon_images() is handed to the painter, so a test can
    // call paint() without any setup.
    load_status_icons();
    render_status_bar(bitmap, model, geometry, test_font(), status_icon_images(), locked, 15);
  }
};

// Whether any pixel of the 17 by 17 box at (x, 2) is neither black nor part of the border.
bool has_picture(const brel_bitmap &b, int x, int y, int size) {
  // Columns 0 and 1 and the top and bottom rows are skipped, otherwise the border would count as a
  // picture.
  for (int yy = y; yy < y + size; yy++)
    for (int xx = x; xx < x + size; xx++)
      if (xx > 1 && yy > 0 && yy < b.height() - 1 && !(b.GetPixel(xx, yy) == color_black)) return true;
  return false;
}

TEST(StatusBarPaint, IconsSitAtTheirPlaces) {
  bar_fixture f;
  f.model.set_icons("10101");
  f.paint(false);
  // Icons are 17 wide and start 18 apart, so icon i begins at 2 + 18 * i.
  for (int i = 0; i < 5; i++) EXPECT_EQ(has_picture(f.bitmap, 2 + 18 * i, 2, 17), i % 2 == 0) << i;
  // Icons are composited over black: a pixel is its colour times alpha / 256.
  const brel_bitmap &fire = *status_icon_images().icons[2];
  for (int y = 0; y < 17; y += 4)
    for (int x = 0; x < 17; x += 4) {
      // Every fourth pixel is compared. Icon 2 starts at 2 + 36 = 38, and the blend truncates, so
      // even alpha 255 darkens a colour slightly.
      const rgb_color c = fire.GetPixel(x, y);
      const int a = fire.GetAlpha(x, y);
      EXPECT_EQ(f.bitmap.GetPixel(2 + 36 + x, 2 + y),
                rgb_color(c.red * a / 256, c.green * a / 256, c.blue * a / 256));
    }
}

TEST(StatusBarPaint, IconPicturesDiffer) {
  load_status_icons();
  const status_bar_images &images = status_icon_images();
  ASSERT_NE(images.lock, nullptr);
  EXPECT_EQ(images.lock->width(), 21);
  for (int i = 0; i < 5; i++) {
    ASSERT_NE(images.icons[i], nullptr);
    EXPECT_EQ(images.icons[i]->width(), 17);
    EXPECT_EQ(images.icons[i]->height(), 17);
    // Transparent corners, an opaque middle region somewhere.
    EXPECT_EQ(images.icons[i]->GetAlpha(0, 16), 0) << i;
    // Each pair is compared once, on colour alone. More than 40 of the 289 pixels must differ, so
    // two icons cannot share nearly the same picture.
    for (int j = 0; j < i; j++) {
      int differing = 0;
      for (int y = 0; y < 17; y++)
        for (int x = 0; x < 17; x++)
          differing += !(images.icons[i]->GetPixel(x, y) == images.icons[j]->GetPixel(x, y));
      EXPECT_GT(differing, 40) << i << " vs " << j;
    }
  }
}

TEST(StatusBarPaint, LockPingAndTime) {
  bar_fixture f;
  const status_bar_geometry &g = f.geometry;
  f.paint(false);
  // Without a ping sample the ping area stays empty, and an unlocked bar shows no lock.
  EXPECT_FALSE(has_picture(f.bitmap, g.lock_x, 0, 19));
  EXPECT_FALSE(has_picture(f.bitmap, g.ping_x, g.text_top, 12));
  f.model.add_ping_sample(87);
  skystate_record r;
  parse_skystate("110 3 720 12:00 pm", r);
  f.model.apply_skystate(r);
  f.paint(true);
  EXPECT_TRUE(has_picture(f.bitmap, g.lock_x, 0, 19));
  // The scan runs from the time to the lock and so covers both texts. Only exact full-coverage
  // colours are counted, which leaves out blended pixels: 255 * 255 / 256 gives 254, and a grey of
  // 192 gives 191.
  int green = 0, time_coloured = 0;
  for (int y = 0; y < 21; y++)
    for (int x = g.time_x; x < g.lock_x; x++) {
      const rgb_color c = f.bitmap.GetPixel(x, y);
      // Full coverage draws colour * 255 / 256.
      green += c == rgb_color(0, 254, 0);
      time_coloured += c == rgb_color(191, 191, 191) && x < g.time_right;
    }
  EXPECT_GT(green, 20);
  EXPECT_GT(time_coloured, 20);
}

TEST(StatusBarPointer, TooltipsAndUnlock) {
  status_bar_model m;
  m.set_icons("01000");
  const status_bar_geometry g = layout_status_bar(800, 21, test_font());
  struct {
    int x;
    bool locked, left_down;
    const char *tip;
    status_bar_click click;
  } cases[] = {
      {2, false, false, "", status_bar_click::none},  // icon 0 is off
      {20, false, false, "You are asleep.", status_bar_click::none},
      {37, false, false, "You are asleep.", status_bar_click::none},
      {38, false, false, "", status_bar_click::none},
      {g.ping_x, false, false,
       "This is the round trip server ping time.\nValues above 500 ms indicate network lag.",
       status_bar_click::none},
      {g.time_right, false, false, "This is the in-game time of day.", status_bar_click::none},
      {g.lock_x, true, false, "Scrolling is locked (click to unlock).", status_bar_click::none},
      {g.lock_right, true, true, nullptr, status_bar_click::unlock},
      {g.lock_x, false, true, "", status_bar_click::none},
      {300, true, true, "", status_bar_click::none},
  };
  for (const auto &c : cases) {
    // Right edges are inclusive: icon 1 starts at 20 and still answers at 37, while 38 belongs to
    // icon 2. The ping and time tooltips appear even though the model has no data for them.
    // Pressing on the lock unlocks only while scrolling is locked.
    const status_bar_pointer at = status_bar_at(m, g, c.x, c.locked, c.left_down);
    // Null and "" are different answers: here null comes with the unlock click, while "" means
    // there is no tooltip at this place.
    if (c.tip)
      EXPECT_STREQ(at.tooltip, c.tip) << c.x;
    else
      EXPECT_EQ(at.tooltip, nullptr) << c.x;
    EXPECT_EQ(at.click, c.click) << c.x;
  }
  const char *const tips[] = {"You are not wielding anything.", "You are asleep.", "Spell 'burning hands'",
                              "Spell 'shocking grasp'", "Spell 'sickening touch'"};
  m.set_icons("11111");
  // 10 + 18 * i lies 8 pixels inside icon i, well away from its edges.
  for (int i = 0; i < 5; i++) EXPECT_STREQ(status_bar_at(m, g, 10 + 18 * i, false, false).tooltip, tips[i]);
}

TEST(StatusBarGolden, EverythingOn) {
  bar_fixture f;
  f.model.set_icons("11111");
  // One sample is its own average, so the picture shows 123 ms.
  f.model.add_ping_sample(123);
  skystate_record r;
  parse_skystate("110 3 1140 7:00 pm", r);
  f.model.apply_skystate(r);
  f.paint(true);
  golden::expect_matches(f.bitmap, "status_bar_all_on");
}

}  // namespace
