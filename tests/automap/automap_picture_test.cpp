/*
 * Renders small maps into bitmaps and probes single pixels for walls, doors, paths, exits, the
 * centre diamond, the compass and the title frame. Map tests go from payload to grid to picture,
 * and view tests then draw that picture through a model, which supplies the slide offset and zoom
 * step. The picture must be rendered before the view, since the view is drawn from it. Expected
 * positions are computed from the cell size, so a different size moves the probes too.
 */
#include "automap/automap_picture.h"

#include <gtest/gtest.h>

#include <set>

#include "automap/automap_compass.h"
#include "automap/automap_parser.h"
#include "automap/automap_terrain.h"
#include "automap/automap_view.h"
#include "automap/brel_automap_model.h"
#include "automap/map_text.h"
#include "draw/pixel_probe.h"

namespace {

constexpr int s = 11;  // cells are 11 pixels: cell i spans 11i + 1 .. 11i + 11, centre 11i + 6
constexpr rgb_color green{0, 255, 0};

// Cell 11, the player's room, has its centre at 11 * 11 + 1 + 5 = 127.
int centre(int cell) { return cell * s + 1 + s / 2; }

// Parses and renders without a model, so the result is the bare picture with no diamond, slide or
// zoom.
brel_bitmap picture_of(const std::string &payload, bool connected = true) {
  automap_grid grid;
  parse_map_payload(payload.c_str(), grid);
  brel_bitmap picture;
  render_map_picture(grid, s, connected, picture);
  return picture;
}

TEST(AutomapPicture, EmptyGridIsBlackWithAWhiteDiamondInTheView) {
  brel_automap_model model(s);
  brel_bitmap picture;
  render_map_picture(model.grid(), s, true, picture);
  EXPECT_EQ(picture.width(), 23 * s + 1);
  EXPECT_TRUE(pixel_probe::changed(picture, color_black).empty());
  brel_bitmap view(model.view_size(), model.view_size());
  automap_view_options options;
  options.connected = true;
  render_automap_view(view, model, picture, options);
  // For a 201-pixel view the centre is 100 and the diamond reaches 5 pixels from it.
  const int c = model.view_size() / 2, h = s / 2;
  pixel_probe::pixel_set expected;
  // Two nested outlines with radii 5 and 4. The four points per k walk the four sides at once, and
  // the set absorbs corners visited twice, which leaves 20 + 16 = 36 pixels. Comparing whole sets
  // also rules out stray pixels elsewhere.
  for (int r : {h, h - 1})
    for (int k = 0; k <= r; k++)
      for (auto [x, y] : {std::pair{c + k, c - r + k}, {c + r - k, c + k}, {c - k, c + r - k}, {c - r + k, c - k}})
        expected.insert({x, y});
  EXPECT_EQ(pixel_probe::changed(view, color_black), expected);
  EXPECT_EQ(view.GetPixel(c, c - h), color_white);
}

TEST(AutomapPicture, NothingIsDrawnWhileDisconnected) {
  const std::string map = map_text().room(11, 11, 3, 0, 1).link(12, 11, 4).str();
  EXPECT_TRUE(pixel_probe::changed(picture_of(map, false), color_black).empty());
}

TEST(AutomapPicture, WallBetweenRoomsIsATripleWhiteLine) {
  const brel_bitmap p = picture_of(map_text().room(11, 11, 3, 0, 1).room(13, 11, 3, 0, 2).link(12, 11, 4).str());
  // The link cell starts at (133, 122). With m = 5 the three lines are the columns 137 to 139, and
  // the middle one, 138, runs from row 121 to row 133.
  const int x0 = 12 * s + 1, y0 = 11 * s + 1, m = s / 2, y = centre(11);
  for (int x = x0 + m - 1; x <= x0 + m + 1; x++) EXPECT_EQ(p.GetPixel(x, y), color_white) << x;
  EXPECT_NE(p.GetPixel(x0 + m - 2, y), color_white);
  EXPECT_NE(p.GetPixel(x0 + m + 2, y), color_white);
  // The middle line reaches one pixel further at both ends.
  EXPECT_EQ(p.GetPixel(x0 + m, y0 - 1), color_white);
  EXPECT_EQ(p.GetPixel(x0 + m, y0 + s), color_white);
  EXPECT_NE(p.GetPixel(x0 + m - 1, y0 - 1), color_white);
}

TEST(AutomapPicture, DoorsAreOneLineInTheirColour) {
  struct door_case {
    int value;
    rgb_color color;
  } cases[] = {{2, automap_door_green}, {3, automap_door_red}};
  for (const door_case &c : cases) {
    const brel_bitmap p = picture_of(map_text().room(11, 11, 1, 0, 1).room(11, 13, 1, 0, 2).link(11, 12, c.value).str());
    // A link at an odd x and even y lies between a northern and a southern room, so the door is a
    // horizontal line: columns 122 to 132 on row 138.
    const int x0 = 11 * s + 1, y0 = 12 * s + 1, m = s / 2;
    for (int x = x0; x <= x0 + s - 1; x++) EXPECT_EQ(p.GetPixel(x, y0 + m), c.color) << x;
    EXPECT_NE(p.GetPixel(x0 + s / 2, y0 + m - 1), c.color);
    EXPECT_NE(p.GetPixel(x0 + s / 2, y0 + m + 1), c.color);
  }
}

TEST(AutomapPicture, NeighbouringRoomsOfOneTerrainJoinWithoutASeam) {
  const brel_bitmap p = picture_of(map_text().room(11, 11, 3, 0, 1).room(13, 11, 3, 0, 2).str());
  const automap_terrain_colors colors = automap_terrain(3);
  // Across both rooms and the seam between them: only green and its speckles.
  for (int x = centre(11) - s + 2; x <= centre(13) + s - 2; x++)
    for (int y = centre(11) - 3; y <= centre(11) + 3; y++) {
      const rgb_color c = p.GetPixel(x, y);
      EXPECT_TRUE(c == colors.base || c == colors.dark || c == colors.light) << x << "," << y << " " << c;
    }
  // The middle of the seam, columns 137 to 139, has to be plain base colour without speckles.
  for (int x = centre(12) - 1; x <= centre(12) + 1; x++) EXPECT_EQ(p.GetPixel(x, centre(11)), green);
}

// The staircase a diagonal trail from (x, y) takes for a seed, up and to the left.
pixel_probe::pixel_set nw_se_staircase(int x, int y, uint32_t seed) {
  // Uses the renderer's own generator, so the same seed repeats the same steps. One number must be
  // drawn per step, as an extra or missing call would shift the rest of the staircase.
  automap_texture_random random;
  random.seed(seed);
  pixel_probe::pixel_set out;
  for (int n = 0; n < 2 * s; n++) {
    // Each diagonal step is bridged by one extra pixel, to the left for an even number and above
    // for an odd one, so the trail has no gaps at its corners.
    if ((random.next() & 1) == 0)
      out.insert({x - 1, y});
    else
      out.insert({x, y - 1});
    out.insert({x, y});
    x--;
    y--;
  }
  out.insert({x, y});
  return out;
}

TEST(AutomapPicture, DiagonalTrailFromNorthWestToSouthEastIsSeededByItsOwnRooms) {
  const int nw = 5, se = 9;
  const brel_bitmap p = picture_of(map_text().room(9, 9, 3, 4, nw).room(11, 11, 3, 4, se).str());
  const int cx = centre(10), cy = centre(10);
  // Starts at the centre of the south-east room, 116 + 11 = 127, and after 22 steps ends at 105,
  // the centre of the north-west room. The seed is (5 << 1) ^ 9 = 3, so swapping the two ids would
  // change it.
  const pixel_probe::pixel_set right = nw_se_staircase(cx + s, cy + s, ((uint32_t)nw << 1) ^ se);
  // Seeded from the other diagonal's rooms (both absent) the steps fall elsewhere.
  const pixel_probe::pixel_set wrong = nw_se_staircase(cx + s, cy + s, 0);
  // If both seeds gave the same steps, the comparison below could not tell them apart.
  ASSERT_NE(right, wrong);
  for (auto [x, y] : right) EXPECT_EQ(p.GetPixel(x, y), automap_path_dark) << x << "," << y;
  int dark_wrong_only = 0;
  for (auto [x, y] : wrong)
    if (!right.count({x, y}) && p.GetPixel(x, y) == automap_path_dark) dark_wrong_only++;
  EXPECT_EQ(dark_wrong_only, 0);
}

TEST(AutomapPicture, RoadBetweenRoomsIsDarkBetweenLightLines) {
  const brel_bitmap p = picture_of(map_text().room(11, 11, 3, 2, 1).room(13, 11, 3, 2, 2).str());
  // The road's end pixels lie on the centre row, whatever the wiggle did in between.
  const int x = centre(12) + s, y = centre(11);
  EXPECT_EQ(p.GetPixel(x, y), automap_path_dark);
  EXPECT_EQ(p.GetPixel(x + 1, y), automap_path_dark);
  EXPECT_EQ(p.GetPixel(x, y - 1), automap_path_light);
  EXPECT_EQ(p.GetPixel(x, y + 1), automap_path_light);
  EXPECT_EQ(p.GetPixel(centre(12) - s - 1, y), automap_path_dark);
  // A wall stops it.
  const brel_bitmap walled = picture_of(map_text().room(11, 11, 3, 2, 1).room(13, 11, 3, 2, 2).link(12, 11, 4).str());
  // Probes the pixel just past the eastern end, which was dark in the open map.
  EXPECT_NE(walled.GetPixel(x + 1, y), automap_path_dark);
}

TEST(AutomapPicture, UpAndDownExitsAreCaretsInTheRoom) {
  const brel_bitmap p = picture_of(map_text().room(11, 11, 10, 8 | 16, 1).str());
  // Flags 8 and 16 give the up and down carets. With r = 9 the upper tip is at row 118 and two
  // pixels thick, and its arms drop 3 columns and 3 rows away; the lower caret mirrors it.
  const int cx = centre(11), cy = centre(11), r = s - 2;
  EXPECT_EQ(p.GetPixel(cx, cy - r), color_black);
  EXPECT_EQ(p.GetPixel(cx, cy - r + 1), color_black);
  EXPECT_EQ(p.GetPixel(cx - s / 3, cy - r + s / 3), color_black);
  EXPECT_EQ(p.GetPixel(cx, cy + r), color_black);
  EXPECT_EQ(p.GetPixel(cx + s / 3, cy + r - s / 3), color_black);
}

TEST(AutomapView, DiamondStandsOutFromTheCentreRoom) {
  struct diamond_case {
    int terrain;
    // The colour depends on the terrain under the diamond: green terrain 3 gives its complement
    // (255, 0, 255), and terrain 0 gives the white seen on an empty map.
    rgb_color color;
  } cases[] = {{3, {255, 0, 255}}, {31, {0, 0, 0}}, {19, {255, 0, 0}}, {0, {255, 255, 255}}};
  for (const diamond_case &c : cases) {
    brel_automap_model model(s);
    model.display_socket_data(map_text().room(11, 11, c.terrain, 0, 1).str().c_str());
    brel_bitmap picture;
    render_map_picture(model.grid(), s, true, picture);
    brel_bitmap view(model.view_size(), model.view_size());
    automap_view_options options;
    options.connected = true;
    render_automap_view(view, model, picture, options);
    EXPECT_EQ(view.GetPixel(model.view_size() / 2, model.view_size() / 2 - s / 2), c.color) << c.terrain;
  }
}

TEST(AutomapView, SlideShowsThePictureDisplaced) {
  brel_automap_model model(s);
  model.display_socket_data(map_text().movement('D').room(11, 11, 3, 0, 1).str().c_str());  // moved west
  brel_bitmap picture;
  render_map_picture(model.grid(), s, true, picture);
  brel_bitmap view(model.view_size(), model.view_size());
  automap_view_options options;
  options.connected = true;
  render_automap_view(view, model, picture, options);
  const int c = model.view_size() / 2;
  // The new map starts one room (22 pixels) to the left and slides back.
  EXPECT_EQ(view.GetPixel(c - 2 * s, c + 3), green);
  EXPECT_EQ(view.GetPixel(c + s, c + 3), color_black);
}

TEST(AutomapView, ZoomShowsNestedSquares) {
  brel_automap_model model(s);
  model.display_socket_data(map_text().room(11, 11, 3, 0, 1).zoom('A').str().c_str());
  // The payload itself sets step 1, so a single tick is enough to reach step 2.
  model.animation_step();  // step 2
  brel_bitmap picture;
  render_map_picture(model.grid(), s, true, picture);
  brel_bitmap view(model.view_size(), model.view_size());
  automap_view_options options;
  options.connected = true;
  render_automap_view(view, model, picture, options);
  // At step 2 the top edge of the outer square lies 2 * 11 = 22 pixels above the centre and is
  // three pixels thick.
  const int c = model.view_size() / 2, f = 2 * s;
  for (int i = 0; i < 3; i++) EXPECT_EQ(view.GetPixel(c, c - f + i), color_white);
  EXPECT_EQ(view.GetPixel(c, c - f + 3), color_black);
  EXPECT_EQ(view.GetPixel(c, c), color_black) << "no map while zooming";
}

TEST(AutomapCompass, ArrowColoursFollowExitsAndHover) {
  struct arrow_case {
    int exits, hovered;
    rgb_color outline, fill;
  } cases[] = {
      {EXIT_NORTH, AUTOMAP_DIR_NORTH, color_white, {64, 160, 64}},
      {EXIT_NORTH, AUTOMAP_DIR_NONE, color_white, {32, 64, 32}},
      {EXIT_SOUTH, AUTOMAP_DIR_NORTH, color_grey, {64, 32, 32}},
      {EXIT_ALL & ~EXIT_NORTH, AUTOMAP_DIR_EAST, {96, 96, 96}, {32, 32, 32}},
  };
  // a = 201 * 41 / 100 = 82 is the arrow's distance from the centre, which puts the tip at row 100
  // - 82 - 16 = 2 and the halo pixel at row 1.
  const int V = 201, c = V / 2, a = V * 41 / 100;
  for (const arrow_case &k : cases) {
    brel_bitmap view(V, V);
    draw_automap_compass(view, V, k.exits, k.hovered, nullptr);
    EXPECT_EQ(view.GetPixel(c, c - a + 6), k.fill);      // inside the stem
    EXPECT_EQ(view.GetPixel(c, c - a - 16), k.outline);  // the tip
    EXPECT_EQ(view.GetPixel(c, c - a - 17), color_black) << "halo above the tip";
  }
}

TEST(AutomapCompass, DirectionUnderThePointer) {
  const int V = 201, c = V / 2;
  struct hit_case {
    // The dead zone around the centre is a square reaching s + 1 = 12 pixels each way; 13 pixels
    // to the right is already east. Down and up take the right-hand corners from 84 percent and up
    // to 16 percent of the height, here rows 168 and 32, so row 33 at the right edge is north-east
    // again. The last two rows bracket the border between east and north-east, with slopes of 20 /
    // 80 and 40 / 80.
    int x, y, direction;
  } cases[] = {
      {c, c, AUTOMAP_DIR_NONE},          {c + s + 1, c - s - 1, AUTOMAP_DIR_NONE},
      {c, c - 80, AUTOMAP_DIR_NORTH},    {c, c + 80, AUTOMAP_DIR_SOUTH},
      {c + 80, c, AUTOMAP_DIR_EAST},     {c - 80, c, AUTOMAP_DIR_WEST},
      {c + 60, c - 60, AUTOMAP_DIR_NORTHEAST}, {c - 60, c - 60, AUTOMAP_DIR_NORTHWEST},
      {c + 60, c + 60, AUTOMAP_DIR_SOUTHEAST}, {c - 60, c + 60, AUTOMAP_DIR_SOUTHWEST},
      {c + s + 2, c, AUTOMAP_DIR_EAST},  {V - 1, V - 1, AUTOMAP_DIR_DOWN},
      {V * 84 / 100, V * 84 / 100, AUTOMAP_DIR_DOWN}, {V - 1, 0, AUTOMAP_DIR_UP},
      {V - 1, V * 16 / 100, AUTOMAP_DIR_UP}, {V - 1, V * 16 / 100 + 1, AUTOMAP_DIR_NORTHEAST},
      {c + 80, c - 20, AUTOMAP_DIR_EAST}, {c + 80, c - 40, AUTOMAP_DIR_NORTHEAST},
  };
  for (const hit_case &h : cases) EXPECT_EQ(automap_direction_at(h.x, h.y, V, s), h.direction) << h.x << "," << h.y;
  // Indexed by direction number: 1 to 8 go clockwise from east, then come down and up. Both 0 and
  // numbers past the end give null, so callers must check before using the text.
  const char *commands[] = {nullptr, "east", "southeast", "south", "southwest", "west",
                            "northwest", "north", "northeast", "down", "up"};
  for (int d = 0; d <= 10; d++) EXPECT_STREQ(automap_direction_command(d), commands[d]);
  EXPECT_EQ(automap_direction_command(11), nullptr);
}

TEST(AutomapDisplay, FrameTitleAndFlash) {
  brel_bitmap b(203, 224);
  // Starting from red makes a pixel that the drawing skips show up, since none of the expected
  // colours is red.
  b.Clear(color_red);
  automap_title_options o;
  o.connected = true;
  o.frame = rgb_color(10, 20, 30);
  render_automap_display(b, o);
  EXPECT_EQ(b.GetPixel(0, 100), o.frame);
  EXPECT_EQ(b.GetPixel(202, 100), o.frame);
  EXPECT_EQ(b.GetPixel(100, 223), o.frame);
  // The frame lines at rows 21 and 223 and columns 0 and 202 enclose 201 by 201 pixels, the size
  // of a view at the medium cell size. The title strip lies above row 21.
  EXPECT_EQ(b.GetPixel(100, 21), o.frame);
  EXPECT_EQ(b.GetPixel(100, 10), color_black);
  // The corner pixels are black, not frame coloured, even the lower two where the frame lines
  // would meet.
  for (auto [x, y] : {std::pair{0, 0}, {202, 0}, {0, 223}, {202, 223}}) EXPECT_EQ(b.GetPixel(x, y), color_black);
  // While flashing, the frame ignores its own colour and alternates between white and black
  // according to flash_white.
  o.flashing = true;
  o.flash_white = true;
  render_automap_display(b, o);
  EXPECT_EQ(b.GetPixel(0, 100), color_white);
  o.flash_white = false;
  render_automap_display(b, o);
  EXPECT_EQ(b.GetPixel(0, 100), color_black);
}

}  // namespace
