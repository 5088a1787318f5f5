/*
 * Parses map records into the grid and turns a movement letter into a pixel offset that shrinks to
 * zero tick by tick. Records that arrive during a movement wait in a queue; the tick that ends the
 * movement shows the next one, and the number still waiting adjusts the speed. The scroll offsets
 * and the zoom step decide whether something is moving, while animating_ stays set until a tick
 * finds no movement and an empty queue.
 */
#include "automap/brel_automap_model.h"

#include <cstring>

#include "automap/automap_parser.h"
#include "support/brel_random.h"
#include "support/debug_log.h"
#include "support/string_helpers.h"

namespace {

// One cell's step in each of the eight directions, in the order of the
// movement letters A..H and the walkfail numbers 0..7: north, east, south,
// west, northeast, southeast, southwest, northwest (as an offset the picture
// is pulled back by).
struct direction_vector {
  int x, y;
};
constexpr direction_vector move_vectors[8] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0},
                                              {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};

// Never crosses zero: -22 with step 3 gives -19, and 2 with step 3 gives 0. moving() relies on the
// exact zero.
int toward_zero(int value, int step) {
  if (value > 0) return value > step ? value - step : 0;
  if (value < 0) return -value > step ? value + step : 0;
  return 0;
}

}  // namespace

int automap_usable_cell_size(int size) {
  if (size < automap_min_cell_size) size = automap_min_cell_size;
  if (size > automap_max_cell_size) size = automap_max_cell_size;
  // Forcing the size odd after clamping cannot pass the maximum, since 41 is odd itself: 40
  // becomes 41.
  return size | 1;
}

brel_automap_model::brel_automap_model(int cell_size, brel_random *random)
    : random_(random ? *random : program_random()), cell_size_(automap_usable_cell_size(cell_size)) {}

void brel_automap_model::map_record(const char *payload, int length) {
  // Waiting maps go first, or a map parsed now would be overwritten by an older one.
  if (moving() || !queue_.empty()) {
    queue_socket_data(payload, length);
    // Keeps the tick running, since only animation_step() empties the queue.
    animating_ = true;
  } else {
    display_socket_data(payload);
  }
}

void brel_automap_model::display_socket_data(const char *payload) {
  const automap_parse_result parsed = parse_map_payload(payload, grid_);
  scroll_x_ = scroll_y_ = 0;
  zoom_mode_ = parsed.zoom_mode;
  zoom_step_ = parsed.zoom_step;
  render_map();
  const char letter = parsed.movement;
  if (letter >= 'A' && letter <= 'H') {
    const direction_vector v = move_vectors[letter - 'A'];
    // Rooms lie two cells apart, with a link cell between them. For 'B' at cell size 11 the offset
    // is -22, so the new map first appears 22 pixels to the right, where the old one had that
    // room, and then slides into place.
    scroll_x_ = v.x * 2 * cell_size_;
    scroll_y_ = v.y * 2 * cell_size_;
  }
}

void brel_automap_model::queue_socket_data(const char *payload, int length) {
  if (!payload) return;
  if (length < 0) length = 0;
  if (length > automap_queue_entry_bytes) {
    if (get_debug_level() > 1) debug_print("queue_socket_data() - automap too big, got len %d.\n", length);
    length = automap_queue_entry_bytes;
  }
  if ((int)queue_.size() >= automap_queue_limit) queue_.pop_front();
  // The parser stops at a NUL anyway; cutting there keeps the copy a plain string.
  std::string entry(payload, (size_t)length);
  entry.resize(strnlen(entry.c_str(), entry.size()));
  queue_.push_back(std::move(entry));
}

bool brel_automap_model::bump(const char *payload) {
  int direction = 0;
  if (!parse_number(payload, &direction) || direction < 0 || direction > 7) return false;
  // A bump during a slide would overwrite its offsets.
  if (moving()) return false;
  const direction_vector v = move_vectors[direction];
  // The sign is opposite to a real move. Multiplying before dividing keeps the precision: cell
  // size 11 gives -22 / 3 = -7, while 11 / 3 first would end at -6.
  scroll_x_ = v.x * cell_size_ * -2 / 3;
  scroll_y_ = v.y * cell_size_ * -2 / 3;
  animating_ = true;
  return true;
}

void brel_automap_model::set_area_name(const char *name) {
  area_name_.clear();
  if (name) area_name_.append(name);
}

void brel_automap_model::reset() {
  combat_ = false;
  area_name_.clear();
  grid_.clear();
  scroll_x_ = scroll_y_ = 0;
  zoom_mode_ = zoom_step_ = 0;
  queue_.clear();
  // Also sets animating_, so one more tick runs, finds nothing to do and clears it.
  render_map();
  speed_boost_ = 0;
}

bool brel_automap_model::animation_step() {
  if (!animating_) return false;
  // At cell size 11 a draw of 0 gives 11 / 4 = 2 pixels and a draw of 1 gives 3; the boost is
  // added on top.
  int step = (cell_size_ + random_.below(4)) / 4 + speed_boost_;
  if (step < 1) step = 1;
  scroll_x_ = toward_zero(scroll_x_, step);
  scroll_y_ = toward_zero(scroll_y_, step);
  if (zoom_step_ != 0) {
    // Mode 1 grows the frame and ends after step 9, mode 2 shrinks it; both finish at 0, which
    // means no zoom.
    if (zoom_mode_ == 1 && ++zoom_step_ > 9) zoom_step_ = 0;
    if (zoom_mode_ == 2) zoom_step_--;
  }
  if (moving()) return true;
  if (!queue_.empty()) {
    // Taken out of the queue before the pop, as the text must outlive its entry while it is
    // parsed.
    const std::string next = std::move(queue_.front());
    queue_.pop_front();
    display_socket_data(next.c_str());
    // Counted after the pop: two or more still waiting add a pixel per tick, a single one slows
    // down but leaves at least 1.
    if (queue_.size() >= 2) {
      if (speed_boost_ < automap_queue_limit) speed_boost_++;
    } else if (queue_.size() == 1 && speed_boost_ >= 2) {
      speed_boost_--;
    }
  } else {
    if (speed_boost_ > 0) speed_boost_--;
    // This last tick still returns true, so the resting position gets drawn.
    animating_ = false;
  }
  return true;
}

void brel_automap_model::set_cell_size(int size) {
  cell_size_ = automap_usable_cell_size(size);
  render_map();
}
