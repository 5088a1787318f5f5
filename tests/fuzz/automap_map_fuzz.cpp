// Map record payloads through the automap: parsed, queued behind a slide,
// bumped, ticked and painted, so any payload reaches every reader of the grid.
#include <cstdint>
#include <string>

#include "automap/automap_picture.h"
#include "automap/automap_view.h"
#include "automap/brel_automap_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string payload((const char *)data, size);
  brel_automap_model model(5 + (size % 3) * 2);
  model.map_record(payload.c_str(), (int)payload.size());
  model.map_record(payload.c_str(), (int)payload.size());
  model.bump(payload.c_str());
  brel_bitmap picture;
  render_map_picture(model.grid(), model.cell_size(), true, picture);
  brel_bitmap view(model.view_size(), model.view_size());
  automap_view_options options;
  options.connected = true;
  options.compass_shown = true;
  for (int tick = 0; tick < 40 && model.animation_step(); tick++) render_automap_view(view, model, picture, options);
  return 0;
}
