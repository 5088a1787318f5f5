#include "support/animation.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/debug_log.h"
#include "support/test_env.h"

namespace {

// Counts how many 20 ms ticks it takes to use up `steps` steps of `step_ms`.
int ticks_to_finish(int steps, int step_ms, int tick_ms) {
  animation_state state;
  state.restart(steps, step_ms);
  int ticks = 0;
  while (state.active() && ticks < 10000) {
    state.advance(tick_ms);
    ticks++;
  }
  return ticks;
}

TEST(AnimationState, StepsAdvanceAtTheirOwnPace) {
  struct pace {
    int steps, step_ms, tick_ms, ticks;
  };
  const pace cases[] = {
      {16, 200, 20, 160},  // a panel flash: one step every ten ticks
      {5, 15, 20, 5},      // a step shorter than the tick: exactly one per tick, no catching up
      {4, 30, 20, 6},      // 20, 40 -> step (10 left), 30 -> step (0), ...
      {3, 20, 20, 3},
      {0, 200, 20, 0},
  };
  for (const pace &p : cases) {
    SCOPED_TRACE(testing::Message() << p.steps << " x " << p.step_ms << " ms");
    EXPECT_EQ(ticks_to_finish(p.steps, p.step_ms, p.tick_ms), p.ticks);
  }
}

TEST(AnimationState, ChangedReportsEachStepOnce) {
  animation_state state;
  EXPECT_FALSE(state.changed());  // a new window starts at (0, 0, 0, 200)
  state.restart(2, 15);
  EXPECT_TRUE(state.changed());
  EXPECT_FALSE(state.changed());
  state.advance(20);
  EXPECT_TRUE(state.changed());
  EXPECT_EQ(state.shown_step, 1);
  EXPECT_FALSE(state.changed());
  state.advance(10);  // not a whole step yet
  EXPECT_FALSE(state.changed());
  EXPECT_EQ(state.accumulated_ms, 10);
}

// A panel that flashes its frame and records the colour at each repaint.
class flashing_panel : public brel_animated {
 public:
  std::string frames;
  bool animation_callback(int elapsed_ms) override {
    animation().advance(elapsed_ms);
    if (animation().changed()) frames += panel_flash_frame_white(animation()) ? 'W' : 'B';
    return animation().active();
  }
};

TEST(Animations, PanelFlashAlternatesAndLeavesTheListWhenDone) {
  flashing_panel panel;
  start_panel_flash(&panel);
  EXPECT_TRUE(panel.animation_listed());
  int ticks = 0;
  while (panel.animation_listed() && ticks < 1000) {
    run_animations(20);
    ticks++;
  }
  EXPECT_EQ(ticks, 160);
  // One repaint at the start (16 steps left), then one per step down to 0: white on odd.
  EXPECT_EQ(panel.frames, "BWBWBWBWBWBWBWBWB");
}

class recording_animation : public brel_animated {
 public:
  recording_animation(std::vector<std::string> *log, std::string name, int rounds)
      : log_(log), name_(std::move(name)), rounds_(rounds) {}
  brel_animated *stop_on_call = nullptr;
  bool animation_callback(int elapsed_ms) override {
    log_->push_back(name_ + ":" + std::to_string(elapsed_ms));
    if (stop_on_call) stop_animation(stop_on_call);
    return --rounds_ > 0;
  }

 private:
  std::vector<std::string> *log_;
  std::string name_;
  int rounds_;
};

TEST(Animations, ListRunsNewestFirstAndDropsFinishedOnes) {
  std::vector<std::string> log;
  recording_animation a(&log, "a", 1), b(&log, "b", 2);
  start_animation(&a);
  start_animation(&b);
  start_animation(&a);  // already listed: no second entry
  run_animations(20);
  run_animations(20);
  run_animations(20);
  EXPECT_EQ(log, (std::vector<std::string>{"b:20", "a:20", "b:20"}));
  EXPECT_FALSE(a.animation_listed());
  EXPECT_FALSE(b.animation_listed());
}

TEST(Animations, ObjectsLeaveSafelyWhileTheListRuns) {
  std::vector<std::string> log;
  recording_animation survivor(&log, "survivor", 100);
  {
    recording_animation doomed(&log, "doomed", 100);
    recording_animation stopper(&log, "stopper", 100);
    start_animation(&survivor);
    start_animation(&doomed);
    start_animation(&stopper);  // runs first and takes "doomed", its successor, off the list
    stopper.stop_on_call = &doomed;
    run_animations(20);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper:20", "survivor:20"}));
    start_animation(&doomed);
  }  // destroyed while listed
  log.clear();
  run_animations(20);
  EXPECT_EQ(log, (std::vector<std::string>{"survivor:20"}));
  stop_animation(&survivor);
}

TEST(Animations, TheBaseCallbackLogsAndEndsTheAnimation) {
  const std::string path = skiff_test::capture_debug_log();
  set_debug_level(1);
  brel_animated plain;
  start_animation(&plain);
  run_animations(20);
  EXPECT_FALSE(plain.animation_listed());
  EXPECT_NE(skiff_test::read_file(path).find(
                "Error in brel_embedded_window::animation_callback(), this handler should never be called.\n"),
            std::string::npos);
}

}  // namespace
