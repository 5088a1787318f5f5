/*
 * Runs timed animations from a linked list threaded through the objects themselves. run_animations
 * gives each listed object the elapsed time and unlists it when its callback returns false;
 * destruction unlists it too. The list has no lock, so its users must share one thread.
 */
#include "support/animation.h"

#include "support/debug_log.h"

namespace {
brel_animated *animation_head = nullptr;
// The object run_animations will visit next; moved on when that object leaves.
brel_animated *animation_cursor = nullptr;
}  // namespace

void animation_state::advance(int elapsed_ms) {
  accumulated_ms += elapsed_ms;
  if (accumulated_ms < step_ms) return;
  accumulated_ms -= step_ms;
  // A tick of a full step or more drops the remainder, so a long pause advances one step without a
  // catch-up burst. With 100 ms steps, two ticks of 60 advance once and keep 20.
  if (elapsed_ms >= step_ms) accumulated_ms = 0;
  remaining_steps--;
}

bool animation_state::changed() {
  if (shown_step == remaining_steps) return false;
  shown_step = remaining_steps;
  return true;
}

void animation_state::restart(int steps, int new_step_ms) {
  shown_step = 0;
  remaining_steps = steps;
  accumulated_ms = 0;
  step_ms = new_step_ms;
}

brel_animated::~brel_animated() { stop_animation(this); }

bool brel_animated::animation_callback(int) {
  if (get_debug_level() > 0)
    debug_print("Error in brel_embedded_window::animation_callback(), this handler should never be called.\n");
  return false;
}

void start_animation(brel_animated *object) {
  if (!object || object->listed_) return;
  object->next_animated_ = animation_head;
  object->listed_ = true;
  animation_head = object;
}

void stop_animation(brel_animated *object) {
  if (!object || !object->listed_) return;
  if (animation_cursor == object) animation_cursor = object->next_animated_;
  for (brel_animated **link = &animation_head; *link; link = &(*link)->next_animated_) {
    if (*link == object) {
      *link = object->next_animated_;
      break;
    }
  }
  object->next_animated_ = nullptr;
  object->listed_ = false;
}

void run_animations(int elapsed_ms) {
  animation_cursor = animation_head;
  while (animation_cursor) {
    brel_animated *object = animation_cursor;
    // Moved on before the callback, which may itself stop this object or the next one.
    animation_cursor = object->next_animated_;
    if (!object->animation_callback(elapsed_ms)) stop_animation(object);
  }
}

void start_panel_flash(brel_animated *object) {
  // An object already flashing starts over and is not listed twice.
  object->animation().restart(panel_flash_steps, panel_flash_step_ms);
  start_animation(object);
}
