/*
 * Opens and closes the real PortAudio stream over an ALSA file sink and checks the mixer's flags,
 * the log and the captured samples. start_audio() sets the flags, the stream's callback thread
 * clears the starting flag and consumes the voices, and stop_audio() undoes the start. Because
 * that thread runs on its own, tests wait for a condition before they rely on its work. The mixer
 * is shared, so each test must leave it off.
 */
#include <gtest/gtest.h>
#include <portaudio.h>

#include <string>
#include <vector>

#include "audio/alsa_capture.h"
#include "audio/brel_audio_mixer.h"
#include "audio/brel_audio_output.h"
#include "audio/brel_audio_voices.h"
#include "support/brel_thread.h"
#include "support/test_env.h"

namespace {

using skiff_test::read_file;

// Waits for what the callback thread does, never for a fixed time.
template <typename Condition>
bool wait_for(Condition condition) {
  // Gives up after 5000 sleeps of a millisecond, so a stuck callback fails the test instead of
  // hanging it. The last check outside the loop catches a change during the final sleep.
  for (int i = 0; i < 5000; i++) {
    if (condition()) return true;
    brel_sleep_ms(1);
  }
  return condition();
}

class AudioOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    capture_ = skiff_test::capture_default_alsa_output();
    log_ = skiff_test::capture_debug_log();
    set_debug_level(2);
  }
  void TearDown() override {
    // Runs only if a test ended with the output on, since stopping twice logs an error.
    if (audio_mixer().enabled.load()) stop_audio();
    release_audio();
    brel_client_debug_logfile_close();
  }
  // Closes the log so that its text can be read, then starts capturing again so that a test can go
  // on logging afterwards.
  std::string log_text() {
    brel_client_debug_logfile_close();
    std::string text = read_file(log_);
    log_ = skiff_test::capture_debug_log();
    return text;
  }

  skiff_test::debug_level_guard level_;
  std::string capture_, log_;
};

TEST_F(AudioOutput, StartsStopsAndStartsAgain) {
  brel_audio_mixer &mixer = audio_mixer();
  // The text after << is evaluated only when the assertion fails, so log_text() does not disturb
  // the log of a passing run.
  ASSERT_EQ(start_audio(), 1) << log_text();
  EXPECT_TRUE(audio_stream_open());
  // The first callback clears this flag, some time after start_audio() has returned.
  EXPECT_TRUE(wait_for([&] { return mixer.starting.load() == 0; }));
  stop_audio();
  EXPECT_EQ(mixer.enabled.load(), 0);
  EXPECT_FALSE(audio_stream_open());
  ASSERT_EQ(start_audio(), 1) << log_text();
  stop_audio();
  EXPECT_EQ(log_text().find("Error"), std::string::npos);
  // Each start's initialisation of the library was undone by its stop.
  EXPECT_EQ(Pa_Terminate(), paNotInitialized);
}

// A stop that comes before the stream's first callback must not leave the
// start-up flag behind: quick start/stop pairs hit that window sooner or later.
TEST_F(AudioOutput, StopRightAfterStartNeverBlocksTheNextStart) {
  for (int i = 0; i < 20; i++) {
    ASSERT_EQ(start_audio(), 1) << "round " << i << "\n" << log_text();
    // No wait in between, so in some rounds the stop may arrive before the callback has run.
    stop_audio();
    ASSERT_EQ(audio_mixer().starting.load(), 0) << "round " << i;
  }
  EXPECT_EQ(log_text().find("startup already in progress"), std::string::npos);
}

TEST_F(AudioOutput, SecondStartAndStopWhileOffAreRefused) {
  ASSERT_EQ(start_audio(), 1);
  EXPECT_EQ(start_audio(), 0);
  std::string log = log_text();
  // Which message appears depends on timing: before the first callback the start still counts as
  // in progress, after it the audio counts as enabled.
  bool refused = log.find("Error in start_audio(), startup already in progress.\n") != std::string::npos ||
                 log.find("Error in start_audio(), audio already enabled.\n") != std::string::npos;
  EXPECT_TRUE(refused) << log;
  EXPECT_TRUE(audio_stream_open());
  stop_audio();
  stop_audio();
  EXPECT_NE(log_text().find("Error in stop_audio(), audio not enabled.\n"), std::string::npos);
}

TEST_F(AudioOutput, TheBumpReachesTheDevice) {
  ASSERT_EQ(start_audio(), 1);
  brel_play_wall_bump();
  // The bump leaves the active list once its last sample has been mixed; stopping earlier could
  // cut off its peak.
  ASSERT_TRUE(wait_for([&] { return audio_mixer().active_voices() == 0; }));
  stop_audio();
  std::vector<int16_t> samples = skiff_test::read_captured_samples(capture_);
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, (int)s);
  // One voice below 16384 passes the limiter unchanged, so the peak can be compared exactly.
  EXPECT_EQ(peak, 8214);
}

TEST_F(AudioOutput, ShutDownReleaseKeepsTheFlags) {
  ASSERT_EQ(start_audio(), 1);
  release_audio();
  EXPECT_FALSE(audio_stream_open());
  EXPECT_EQ(audio_mixer().enabled.load(), 1);
  // release_audio() closes the stream but leaves the flags set. They are cleared by hand, or
  // TearDown would try to stop a closed stream and the next start would be refused.
  audio_mixer().enabled = 0;
  audio_mixer().starting = 0;
}

TEST_F(AudioOutput, NoDeviceLeavesOutputOff) {
  skiff_test::write_file(getenv("ALSA_CONFIG_PATH"), "pcm.!default { type hw card 99 }\n");
  EXPECT_EQ(start_audio(), 0);
  EXPECT_EQ(audio_mixer().enabled.load(), 0);
  EXPECT_EQ(audio_mixer().starting.load(), 0);
  EXPECT_FALSE(audio_stream_open());
  EXPECT_NE(log_text().find("Error in start_audio_internal()"), std::string::npos);
  // A start that fails must also undo its initialisation of the library.
  EXPECT_EQ(Pa_Terminate(), paNotInitialized);
  brel_play_noise_tick();
  EXPECT_EQ(audio_mixer().active_voices(), 0);
}

}  // namespace
