#include "panels/brel_sky_bar_paint.h"

#include <gtest/gtest.h>

#include "panels/golden_image.h"
#include "support/brel_random.h"

namespace {

struct sky_fixture {
  brel_random random;
  sky_bar_model sky{random};
  brel_bitmap bitmap;
  sky_fixture(int w = 200, int h = 19) : bitmap(w, h) {}
  void paint(const char *flags, int minute) {
    sky.update(flags[0] == '1', flags[1] == '1', flags[2] == '1', 3, minute);
    render_sky_bar(bitmap, sky);
  }
  rgb_color at(int x, int y) const { return bitmap.GetPixel(x, y); }
  // The sky's own colour: the most common pixel.
  int count(rgb_color c) const {
    int n = 0;
    for (int y = 0; y < bitmap.height(); y++)
      for (int x = 0; x < bitmap.width(); x++) n += bitmap.GetPixel(x, y) == c;
    return n;
  }
};

TEST(SkyBarModel, StarsAndTooltips) {
  brel_random random;
  sky_bar_model sky(random);
  int bluish = 0;
  for (const sky_star &s : sky.stars) {
    EXPECT_GE(s.x, 0.0f);
    EXPECT_LT(s.x, 1.0f);
    EXPECT_LT(s.y, 1.0f);
    const int brightest = std::max({s.color.red, s.color.green, s.color.blue});
    EXPECT_GE(brightest, 192);
    EXPECT_LE(brightest, 255);
    bluish += s.color.blue == brightest;
  }
  // Three stars in four lean blue.
  EXPECT_GT(bluish, 120);
  EXPECT_LT(bluish, 180);
  EXPECT_STREQ(sky_bar_initial_tooltip, "The current view of the sky is displayed here.");
  struct {
    const char *flags;  // A, B, C
    const char *tip;
  } cases[] = {
      {"100", "You can't see the sky from here."}, {"001", "You can't see the sky from here."},
      {"111", "It is cloudy and overcast."},       {"110", "The sky is clear."},
      {"011", "You can see the overcast sky from here."}, {"010", "You can see the clear sky from here."},
  };
  for (const auto &c : cases) {
    sky.update(c.flags[0] == '1', c.flags[1] == '1', c.flags[2] == '1', 0, 0);
    EXPECT_STREQ(sky.tooltip(), c.tip) << c.flags;
  }
}

TEST(SkyBarModel, MinuteIsTakenModuloTheDay) {
  brel_random random;
  sky_bar_model sky(random);
  const int cases[][2] = {{0, 0}, {1439, 1439}, {1440, 0}, {1500, 60}, {-1, 1439}, {-1441, 1439},
                          {2147483647, 2147483647 % 1440}, {-2147483647 - 1, 1440 - 2147483648LL % 1440}};
  for (const auto &c : cases) {
    sky.update(true, true, false, 0, c[0]);
    EXPECT_EQ(sky.minute, c[1]) << c[0];
  }
}

TEST(SkyBarModel, Daylight) {
  const int cases[][3] = {{0, 255, 0},     {359, 255, 0},     {360, 255, 0},   {397, 255, 125},
                          {435, 255, 255}, {1124, 255, 255},  {1162, 208, 105}, {1199, 255, 3},
                          {1200, 255, 0},  {720, 208, 208}};
  for (const auto &c : cases) EXPECT_EQ(sky_daylight(c[0], c[1]), c[2]) << c[0];
}

TEST(SkyBarPaint, NoonHasTheSunAndABlueSky) {
  sky_fixture f;
  f.paint("110", 720);
  const rgb_color sky(85, 170, 255);
  EXPECT_GT(f.count(sky), 200 * 19 / 2);
  // The sun's centre: 2W*1026/1440 + 2W*720/1440 - 2W = 285 + 200 - 400.
  EXPECT_EQ(f.at(85, 9), color_white);
  EXPECT_EQ(f.at(85 + 3, 9), color_white);       // radius 19/5 + 1 = 4: white inside,
  EXPECT_EQ(f.at(85 + 4, 9), color_yellow);      // a yellow rim
  EXPECT_EQ(f.at(85 + 6, 9), sky);
  // No glow at noon; white edges.
  EXPECT_EQ(f.at(2, 9), sky);
  EXPECT_EQ(f.at(0, 9), color_white);
  EXPECT_EQ(f.at(199, 18), color_white);
}

TEST(SkyBarPaint, MidnightHasTheMoonAndStars) {
  sky_fixture f;
  f.paint("110", 0);
  // The moon's centre: 2W*306/1440 = 85; the sun at 285 is off the bar.
  EXPECT_EQ(f.at(85, 9), color_white);
  EXPECT_EQ(f.at(85 + 4, 9), color_light_grey);
  int stars = 0;
  for (int y = 0; y < 19; y++)
    for (int x = 1; x < 199; x++) {
      const rgb_color c = f.at(x, y);
      if (std::abs(x - 85) > 5 && !(c == color_black)) {
        stars++;
        EXPECT_GE(std::max({c.red, c.green, c.blue}), 192) << x << "," << y;
      }
    }
  // 200 stars over a strip twice as wide and twice as high as the bar: about 50 show.
  EXPECT_GT(stars, 25);
  EXPECT_LT(stars, 80);
}

TEST(SkyBarPaint, DawnAndDuskGlow) {
  sky_fixture f(160, 19);
  // Minute 405: full glow (255, 127, 85) over a sky of daylight 153.
  f.paint("110", 405);
  const rgb_color dawn_sky = sky_color(sky_daylight(405, 255));
  EXPECT_EQ(f.at(160 - 20, 2), dawn_sky);
  const rgb_color left = f.at(1, 2);
  EXPECT_GT(left.red, dawn_sky.red + 100);
  EXPECT_GE(left.blue, dawn_sky.blue);  // raised to at least the sky
  EXPECT_EQ(f.at(25, 2), dawn_sky);     // the glow covers the left eighth only
  // Minute 1140: the glow sits at the right edge.
  f.paint("110", 1140);
  const rgb_color dusk_sky = sky_color(sky_daylight(1140, 255));
  const rgb_color right = f.at(158, 2);
  EXPECT_GT(right.red, dusk_sky.red + 100);
  EXPECT_EQ(f.at(2, 2), dusk_sky);
}

TEST(SkyBarPaint, OvercastAndIndoorsDim) {
  for (const char *flags : {"111", "010"}) {
    sky_fixture f;
    f.paint(flags, 720);
    // Peak 208: sky (69, 138, 208); a grey sun.
    EXPECT_GT(f.count(rgb_color(69, 138, 208)), 200 * 19 / 2) << flags;
    EXPECT_EQ(f.at(85, 9), rgb_color(224, 224, 224)) << flags;
    EXPECT_EQ(f.at(85 + 4, 9), rgb_color(208, 208, 208)) << flags;
  }
}

TEST(SkyBarPaint, HiddenSkyIsBlackWithGreyEdges) {
  sky_fixture f;
  f.paint("101", 720);
  EXPECT_EQ(f.count(color_black), 198 * 19);
  EXPECT_EQ(f.at(0, 5), rgb_color(160, 160, 160));
  EXPECT_EQ(f.at(199, 5), rgb_color(160, 160, 160));
}

TEST(SkyBarPaint, WideBarsDoNotOverflow) {
  // 2W * minute stays exact for widths a 32-bit product would not hold.
  sky_fixture f(2000000, 1);
  f.paint("110", 1439);
  EXPECT_EQ(f.at(0, 0), color_white);
}

TEST(SkyBarGolden, DawnAndOvercastDusk) {
  sky_fixture f(300, 19);
  f.paint("110", 400);
  golden::expect_matches(f.bitmap, "sky_bar_dawn");
  f.paint("111", 1100);
  golden::expect_matches(f.bitmap, "sky_bar_overcast_dusk");
}

}  // namespace
