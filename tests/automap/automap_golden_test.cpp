// Whole automap pictures with the built-in pixel font, against reviewed images.
#include <gtest/gtest.h>

#include "automap/automap_compass.h"
#include "automap/automap_picture.h"
#include "automap/automap_view.h"
#include "automap/brel_automap_model.h"
#include "automap/golden_image.h"
#include "automap/map_text.h"
#include "draw/brel_font.h"
#include "draw/brel_pixel_glyph_source.h"

namespace {

// A village around the player: a road through the square, a trail to the
// moor, a green and a red door, walls, a diagonal passage, a marked room and
// rooms with stairs.
std::string village() {
  return map_text()
      .room(11, 11, 28, 2 | 1, 40)   // the square: road and a star
      .room(13, 11, 28, 2, 41)       // road east
      .room(15, 11, 2, 2 | 4, 42)
      .room(9, 11, 10, 8, 43)        // tavern with stairs up
      .room(11, 9, 10, 16, 44)       // gate house with a cellar
      .room(11, 13, 3, 4, 45)        // meadow
      .room(13, 13, 4, 4, 46)
      .room(13, 15, 19, 0, 47)       // water
      .room(9, 9, 5, 4, 48)
      .room(7, 7, 25, 0, 49)
      .link(10, 11, 2)               // green door to the tavern
      .link(11, 10, 3)               // red door to the gate house
      .link(12, 13, 4)               // wall between the meadows
      .link(13, 14, 4)
      .corner(10, 10, 0, 4)          // open north-west of the square
      .corner(12, 12, 4, 4)
      .corner(8, 8, 0, 0)
      .str();
}

TEST(AutomapGolden, VillageWithCompass) {
  brel_pixel_glyph_source glyphs;
  brel_font font(9, brel_font_family_modern, brel_font_style_normal, brel_font_weight_normal, false, "", 0, &glyphs);
  brel_automap_model model(automap_medium_cell_size);
  model.display_socket_data(village().c_str());
  model.set_exits_mask(EXIT_EAST | EXIT_WEST | EXIT_UP | EXIT_NORTHWEST);
  brel_bitmap picture;
  render_map_picture(model.grid(), model.cell_size(), true, picture);
  brel_bitmap view(model.view_size(), model.view_size());
  automap_view_options options;
  options.connected = true;
  options.compass_shown = true;
  options.hovered = AUTOMAP_DIR_EAST;
  options.label_font = &font;
  render_automap_view(view, model, picture, options);
  golden_image::expect_matches(view, "village_compass");
}

TEST(AutomapGolden, SmallVillageBumped) {
  brel_automap_model model(automap_small_cell_size);
  model.display_socket_data(village().c_str());
  ASSERT_TRUE(model.bump("4"));  // a wall to the north-east: the map jolts south-west
  brel_bitmap picture;
  render_map_picture(model.grid(), model.cell_size(), true, picture);
  brel_bitmap view(model.view_size(), model.view_size());
  automap_view_options options;
  options.connected = true;
  render_automap_view(view, model, picture, options);
  golden_image::expect_matches(view, "village_small_bumped");
}

TEST(AutomapGolden, DisplayTitleStrip) {
  brel_pixel_glyph_source glyphs;
  brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, false, "", 0, &glyphs);
  brel_bitmap b(203, 40);
  automap_title_options o;
  o.connected = true;
  o.area_name = "Vellmoor Town";
  o.frame = rgb_color(200, 160, 0);
  o.font = &font;
  render_automap_display(b, o);
  golden_image::expect_matches(b, "display_area_name");
  o.combat = true;
  render_automap_display(b, o);
  golden_image::expect_matches(b, "display_combat");
}

}  // namespace
