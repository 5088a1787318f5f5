// Panel animations: a step counter per panel and the program-wide list of panels
// that the main window's 20 ms tick advances.
#pragma once

struct animation_state {
  int shown_step = 0;       // remaining_steps when the panel was last marked for repaint
  int remaining_steps = 0;  // the animation runs while this is above 0
  int accumulated_ms = 0;   // time gathered towards the next step
  int step_ms = 200;

  // Gathers elapsed time; a full step takes one off remaining_steps. An elapsed
  // time of a whole step or more counts as exactly one step and drops the rest.
  void advance(int elapsed_ms);
  // True once per step change: when remaining_steps moved since the last call.
  bool changed();
  bool active() const { return remaining_steps > 0; }
  void restart(int steps, int new_step_ms);
};

// A panel flash: 16 steps of 200 ms, the panel frame white on odd and black on
// even remaining steps.
constexpr int panel_flash_steps = 16;
constexpr int panel_flash_step_ms = 200;
inline bool panel_flash_frame_white(const animation_state &state) { return state.remaining_steps % 2 == 1; }

// Something that can sit on the animation list. Panels implement
// animation_callback; leaving the list happens when it returns false or when
// the object is destroyed.
class brel_animated {
 public:
  brel_animated() = default;
  brel_animated(const brel_animated &) = delete;
  brel_animated &operator=(const brel_animated &) = delete;
  virtual ~brel_animated();

  // Called with the time since the last tick; false takes the object off the list.
  virtual bool animation_callback(int elapsed_ms);

  animation_state &animation() { return animation_; }
  const animation_state &animation() const { return animation_; }
  bool animation_listed() const { return listed_; }

 private:
  friend void start_animation(brel_animated *);
  friend void stop_animation(brel_animated *);
  friend void run_animations(int);
  animation_state animation_;
  brel_animated *next_animated_ = nullptr;
  bool listed_ = false;
};

// Puts the object at the head of the list unless it is listed already.
void start_animation(brel_animated *object);
// Takes the object off the list (safe during run_animations).
void stop_animation(brel_animated *object);
// Calls every listed object's animation_callback once.
void run_animations(int elapsed_ms);
// Restarts the object's state as a panel flash and lists it.
void start_panel_flash(brel_animated *object);
