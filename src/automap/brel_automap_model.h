// Everything the automap knows without a display: the room grid of the last map
// record, the maps waiting while the previous one still slides into place, the
// slide, bump and zoom animation, the exits of the room, the area name and the
// combat flag. The renderer window shows it; the tick advances it.
#pragma once

#include <deque>
#include <string>

#include "automap/automap_grid.h"
#include "support/text_buffer.h"

class brel_random;

constexpr int automap_min_cell_size = 5;
// A view of 18s + 3 pixels: 41 gives 741, more than any docked map can use, and
// keeps the map picture ((23s + 1) squared, 4 bytes a pixel) under 4 MB.
constexpr int automap_max_cell_size = 41;
constexpr int automap_default_cell_size = 11;
constexpr int automap_big_cell_size = 15;
constexpr int automap_medium_cell_size = 11;
constexpr int automap_small_cell_size = 7;

// Maps that arrive during an animation wait here; beyond this many the oldest
// waiting map is dropped, so a flood cannot grow the queue or the speed boost.
constexpr int automap_queue_limit = 8;
constexpr int automap_queue_entry_bytes = 4079;

// Exits mask bits, shared with the direction buttons.
enum : int {
  EXIT_NORTH = 1,
  EXIT_NORTHEAST = 2,
  EXIT_EAST = 4,
  EXIT_SOUTHEAST = 8,
  EXIT_SOUTH = 16,
  EXIT_SOUTHWEST = 32,
  EXIT_WEST = 64,
  EXIT_NORTHWEST = 128,
  EXIT_UP = 256,
  EXIT_DOWN = 512,
  EXIT_ALL = 1023,
};

// Cell size as the renderer uses it: odd, 5 .. automap_max_cell_size.
int automap_usable_cell_size(int size);
// View (the renderer's width and height) and map picture sizes for a cell size.
inline int automap_view_size(int cell_size) { return 18 * cell_size + 3; }
inline int automap_picture_size(int cell_size) { return 23 * cell_size + 1; }

class brel_automap_model {
 public:
  // random supplies the slide's jitter; null means the program-wide generator.
  explicit brel_automap_model(int cell_size = automap_default_cell_size, brel_random *random = nullptr);

  // --- Records ---
  // A map record: parsed at once when nothing moves, else queued behind the
  // maps already waiting.
  void map_record(const char *payload, int length);
  // Parses a map (NUL-terminated) and starts its slide or zoom.
  void display_socket_data(const char *payload);
  // Appends a map to the queue (at most automap_queue_entry_bytes of it).
  void queue_socket_data(const char *payload, int length);
  // A walkfail record: jolts the map two thirds of a cell away from the wall.
  // True when the bump started, so the caller plays the bump sound.
  bool bump(const char *payload);
  void set_exits_mask(int mask) { exits_mask_ = mask & EXIT_ALL; }
  void set_area_name(const char *name);
  void set_combat(bool on) { combat_ = on; }
  // Connection lost or start: no map, nothing moving or waiting.
  void reset();

  // --- The tick ---
  // One animation step; false (and nothing changed) while not animating.
  bool animation_step();

  // --- Size ---
  // Makes the size usable and keeps it; the picture must be rebuilt.
  void set_cell_size(int size);
  void increase_size() { set_cell_size(cell_size_ + 2); }
  void decrease_size() { set_cell_size(cell_size_ - 2); }
  int cell_size() const { return cell_size_; }
  int view_size() const { return automap_view_size(cell_size_); }
  int picture_size() const { return automap_picture_size(cell_size_); }

  // --- State ---
  const automap_grid &grid() const { return grid_; }
  int scroll_x() const { return scroll_x_; }
  int scroll_y() const { return scroll_y_; }
  int zoom_mode() const { return zoom_mode_; }
  int zoom_step() const { return zoom_step_; }
  int speed_boost() const { return speed_boost_; }
  bool animating() const { return animating_; }
  bool moving() const { return scroll_x_ != 0 || scroll_y_ != 0 || zoom_step_ != 0; }
  int exits_mask() const { return exits_mask_; }
  int queued_maps() const { return (int)queue_.size(); }
  const char *area_name() const { return area_name_.c_str(); }
  bool combat() const { return combat_; }
  // True after the grid or the size changed until the picture is rebuilt.
  bool picture_stale() const { return picture_stale_; }
  void picture_rebuilt() { picture_stale_ = false; }

 private:
  void render_map() {
    picture_stale_ = true;
    animating_ = true;
  }

  brel_random &random_;
  automap_grid grid_;
  int cell_size_;
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  int zoom_mode_ = 0;
  int zoom_step_ = 0;
  int speed_boost_ = 0;
  bool animating_ = false;
  bool picture_stale_ = true;
  int exits_mask_ = 0;
  std::deque<std::string> queue_;
  text_buffer area_name_;
  bool combat_ = false;
};
