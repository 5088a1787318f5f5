/*
 * Runs the start-up step and the sound setting against the real output, which plays into a capture
 * file. A setting change travels from SConfig to the listener, which opens or closes the stream,
 * while the recording base notes the other calls for the tests to search. SConfig and the mixer
 * outlive each test, so the fixture puts both back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/audio_startup.h"
#include "audio/alsa_capture.h"
#include "audio/brel_audio_mixer.h"
#include "audio/brel_audio_output.h"
#include "config/sconfig.h"
#include "config/sconfig_recorder.h"
#include "support/test_env.h"

namespace {

// The main window's listener starts and stops the real output; this one does
// the same and writes down the rest.
struct output_listener : recording_listener {
  // The leading :: picks the free function; without it the method would call itself. Starts and
  // stops therefore leave no entry in calls, and tests look at the stream instead.
  int start_audio() override { return ::start_audio(); }
  void stop_audio() override { ::stop_audio(); }
};

class AudioStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before anything that opens the output, so that the default device is already the file
    // sink.
    skiff_test::capture_default_alsa_output();
    log_ = skiff_test::capture_debug_log();
    set_debug_level(2);
    SConfig::instance().store_system_audio(1);
    SConfig::instance().set_listener(&listener_);
  }
  void TearDown() override {
    // Detached first, because SConfig lives on while listener_ is destroyed with the fixture.
    SConfig::instance().set_listener(nullptr);
    SConfig::instance().store_system_audio(1);
    // Stopping an output that is off logs an error, so the flag is checked first.
    if (audio_mixer().enabled.load()) stop_audio();
    brel_client_debug_logfile_close();
  }
  bool called(const std::string &call) {
    return std::find(listener_.calls.begin(), listener_.calls.end(), call) != listener_.calls.end();
  }

  skiff_test::debug_level_guard level_;
  output_listener listener_;
  std::string log_;
};

TEST_F(AudioStartup, SoundOnStartsTheOutput) {
  start_audio_at_startup();
  EXPECT_TRUE(audio_stream_open());
  EXPECT_EQ(SConfig::instance().GetSystemAudio(), 1);
  // A normal start follows the stored setting and has nothing to report back to the window.
  EXPECT_TRUE(listener_.calls.empty());
}

TEST_F(AudioStartup, SoundOffLeavesTheOutputClosed) {
  SConfig::instance().store_system_audio(0);
  start_audio_at_startup();
  EXPECT_FALSE(audio_stream_open());
  EXPECT_TRUE(listener_.calls.empty());
}

TEST_F(AudioStartup, AFailedStartSwitchesSoundOffAndClearsTheMark) {
  // Replaces the configuration written in SetUp with a device that cannot be opened, so the
  // failure comes from the real library.
  skiff_test::write_file(getenv("ALSA_CONFIG_PATH"), "pcm.!default { type hw card 99 }\n");
  start_audio_at_startup();
  EXPECT_FALSE(audio_stream_open());
  EXPECT_EQ(SConfig::instance().GetSystemAudio(), 0);
  EXPECT_TRUE(called("check 34 0"));
  EXPECT_TRUE(called("status"));
  brel_client_debug_logfile_close();
  EXPECT_NE(skiff_test::read_file(log_).find(
                "Warning in brel_mw::delayed_initialization() - unable to open audio path.  Disabling in config.\n"),
            std::string::npos);
}

TEST_F(AudioStartup, TheMenuSwitchStopsAndStartsAgain) {
  start_audio_at_startup();
  // Unlike store_system_audio(), which only records the value, this setter also reaches the
  // listener and so closes the stream.
  SConfig::instance().SetSystemAudio(0);
  EXPECT_FALSE(audio_stream_open());
  EXPECT_EQ(audio_mixer().enabled.load(), 0);
  SConfig::instance().SetSystemAudio(1);
  EXPECT_TRUE(audio_stream_open());
  EXPECT_TRUE(called("check 34 1"));
}

}  // namespace
