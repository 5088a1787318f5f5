// Arbitrary payloads into the status display, status bar and sky bar records,
// then a paint of each panel. Input: byte 0 picks the record (hp, xpp, enemyhp,
// skystate, icons), byte 1 the panel width, the rest is the payload. The
// models must keep their promises and painting must stay inside the bitmaps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "panels/brel_sky_bar_paint.h"
#include "panels/brel_status_bar_paint.h"
#include "panels/brel_status_display_paint.h"
#include "support/brel_random.h"

#include "fuzz/fuzz_font.h"
#include "fuzz/fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const std::string payload((const char *)data + 2, size - 2);
  const char *p = payload.c_str();
  const int width = 20 + data[1] * 4;
  static brel_random random;
  static sky_bar_model sky(random);
  status_display_model display;
  status_bar_model bar;
  const status_display_parts parts{(data[0] & 8) != 0, (data[0] & 16) != 0, (data[0] & 32) != 0};
  display.shown = parts;
  switch (data[0] % 5) {
    case 0: display.apply_hp(p); break;
    case 1: display.apply_xpp(p, parts); break;
    case 2: display.apply_enemyhp(p, parts); break;
    case 3: {
      skystate_record record;
      if (parse_skystate(p, record)) {
        require(record.time_text.find('\n') == std::string::npos);
        require(record.time_text.size() <= (size_t)status_bar_model::max_time_text);
        bar.apply_skystate(record);
        sky.update(record.outdoors, record.sky_visible, record.overcast, record.terrain, record.minute);
        require(sky.minute >= 0 && sky.minute < minutes_per_day);
      }
      break;
    }
    default: bar.set_icons(p); break;
  }
  require(std::is_sorted(std::begin(display.experience), std::end(display.experience), std::greater<int>()));
  require(display.enemy_name.size() <= (size_t)status_display_model::max_enemy_name);
  require(display.enemy_name.find('\n') == std::string::npos);

  brel_bitmap panel(width, 42);
  status_display_geometry geometry;
  layout_status_display(geometry, width, 42, parts, font());
  render_status_display(panel, display, geometry, font(), {});
  require(bar_fill_length(geometry.bar_width, display.hp, display.max_hp) <= std::max(geometry.bar_width, 0));

  brel_bitmap status(width, 21);
  const status_bar_geometry bar_geometry = layout_status_bar(width, 21, font());
  require(bar_geometry.sky_width >= status_bar_min_sky_width);
  render_status_bar(status, bar, bar_geometry, font(), {}, true, 15);
  brel_bitmap sky_bitmap(std::max(bar_geometry.sky_width, 1), 19);
  render_sky_bar(sky_bitmap, sky);
  return 0;
}
