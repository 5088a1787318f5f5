/*
 * Checks the limiter, the mixer's voice lists and the play functions by calling mix() directly,
 * with no stream, so that each frame can be counted. A voice enters the active list, moves to the
 * finished list when it runs out during mixing, and is destroyed by a reap. The Mixer tests build
 * their own mixer except the last, which uses the process-wide one and must hand it back off and
 * empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "audio/brel_audio_mixer.h"
#include "audio/brel_audio_voices.h"
#include "audio/constant_voice.h"

namespace {

std::vector<int16_t> mix_frames(brel_audio_mixer &mixer, int frames) {
  // Two samples per frame, filled with a value that would show up if mix() left a sample
  // unwritten.
  std::vector<int16_t> out(2 * frames, 12345);
  mixer.mix(out.data(), frames);
  return out;
}

// Sums up to 16384 pass unchanged; above that, each doubling of the input adds only 4096 to the
// output, until it stops at 32767. For -20000 the excess is 3616, a quarter of it is 904, and
// 16384 + 904 gives -17288. Rounding goes downwards on both sides, so 32767 gives 20479 but -32767
// gives -20480.
TEST(SoftLimiter, TablePoints) {
  struct row {
    int in, out;
  } rows[] = {
      {0, 0},           {16383, 16383},    {16384, 16384},        {-16383, -16383},
      {32767, 20479},   {32768, 20480},    {65534, 24575},        {65536, 24576},
      {131071, 28671},  {131072, 28672},   {262143, 32767},       {262144, 32767},
      {300000, 32767},  {-16384, -16384},  {-20000, -17288},      {-32767, -20480},
      {-32768, -20480}, {-65535, -24576},  {-65536, -24576},      {-131071, -28672},
      {-131072, -28671}, {-262143, -32767}, {-262144, -32767},    {-300000, -32767},
  };
  for (const row &r : rows) EXPECT_EQ(brel_audio_soft_limit(r.in), r.out) << "input " << r.in;
}

// No jumps between neighbouring sums (the negative side dips by one at -131072).
TEST(SoftLimiter, NeighboursDifferByAtMostOne) {
  // Starts from the first input's own output, so the first comparison is 0. The range runs past
  // 262144 on both sides and so covers the flat ends too.
  int previous = brel_audio_soft_limit(-400000);
  for (int x = -400000; x <= 400000; x++) {
    int y = brel_audio_soft_limit(x);
    ASSERT_LE(abs(y - previous), 1) << "input " << x;
    ASSERT_LE(y, 32767);
    ASSERT_GE(y, -32767);
    previous = y;
  }
}

TEST(Mixer, NoVoicesGiveExactSilence) {
  brel_audio_mixer mixer;
  mixer.enabled = 1;
  for (int16_t s : mix_frames(mixer, 1024)) ASSERT_EQ(s, 0);
}

TEST(Mixer, SumsVoicesPerChannelThroughTheLimiter) {
  brel_audio_mixer mixer;
  mixer.enabled = 1;
  // A voice with count 4 supplies four frames: the call that returns 0 still delivers a sample
  // pair, and it must be heard. On the left, 32767 + 32767 = 65534 is limited to 24575 for two
  // frames, then 32767 alone to 20479 for two more. The right stays at -17288, since the second
  // voice adds 0.
  mixer.add_voice(new constant_voice(32767, -20000, 4));
  mixer.add_voice(new constant_voice(32767, 0, 2));
  std::vector<int16_t> out = mix_frames(mixer, 5);
  // Two full-scale voices, then one, then none.
  std::vector<int16_t> expected = {24575, -17288, 24575, -17288, 20479, -17288, 20479, -17288, 0, 0};
  EXPECT_EQ(out, expected);
}

TEST(Mixer, FinishedVoicesWaitForTheNextReap) {
  brel_audio_mixer mixer;
  mixer.enabled = 1;
  int destroyed = 0;
  mixer.add_voice(new constant_voice(100, 100, 3, &destroyed));
  // The voice ends after 3 of the 10 frames. mix() only moves it to the finished list and leaves
  // the destructor to reap_voices().
  mix_frames(mixer, 10);
  EXPECT_EQ(mixer.active_voices(), 0);
  EXPECT_EQ(mixer.finished_voices(), 1);
  EXPECT_EQ(destroyed, 0);
  mixer.reap_voices();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(mixer.finished_voices(), 0);
}

TEST(Mixer, VoicesAddedWhileOffAreDiscardedAtOnce) {
  brel_audio_mixer mixer;
  int destroyed = 0;
  brel_playout_owner owner;
  static const unsigned char data[8] = {1, 0, 2, 0, 3, 0, 4, 0};
  // A new mixer is off. add_voice() still takes ownership, so it has to delete the voice itself,
  // and the owner's count goes back to 0.
  mixer.add_voice(new constant_voice(1000, 1000, 100, &destroyed));
  mixer.add_voice(new brel_audio_playout_mono_memory(data, 8, &owner));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(owner.playouts(), 0);
  EXPECT_EQ(mixer.active_voices(), 0);
  for (int16_t s : mix_frames(mixer, 16)) ASSERT_EQ(s, 0);
}

TEST(Mixer, TurningOffDiscardsActiveVoicesAtTheNextReap) {
  brel_audio_mixer mixer;
  mixer.enabled = 1;
  int destroyed = 0;
  mixer.add_voice(new constant_voice(1, 1, 1000, &destroyed));
  mixer.add_voice(new constant_voice(1, 1, 1000, &destroyed));
  // Clearing the flag is a plain store; the reap that follows sees it and destroys voices that
  // still had frames to play.
  mixer.enabled = 0;
  mixer.reap_voices();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(mixer.active_voices(), 0);
}

TEST(Mixer, PlayoutCountFallsOnlyWhenTheVoiceIsReaped) {
  brel_audio_mixer mixer;
  mixer.enabled = 1;
  brel_playout_owner owner;
  // Little-endian 16-bit samples: 10 00 is 16 and ff ff is -1.
  static const unsigned char data[4] = {0x10, 0x00, 0xff, 0xff};
  mixer.add_voice(new brel_audio_playout_mono_memory(data, 4, &owner));
  mixer.add_voice(new brel_audio_playout_stereo_memory(data, 4, &owner));
  EXPECT_EQ(owner.playouts(), 2);
  // The first frame is 16 + 16 = 32 on the left and -1 + 16 = 15 on the right; in the second only
  // the mono voice is left.
  std::vector<int16_t> out = mix_frames(mixer, 4);
  // Stereo pair (16, -1) and mono samples 16 then -1, then both done.
  std::vector<int16_t> expected = {32, 15, -1, -1, 0, 0, 0, 0};
  EXPECT_EQ(out, expected);
  // Both voices have run out but still exist, so the owner must go on treating its memory as in
  // use.
  EXPECT_EQ(owner.playouts(), 2);
  mixer.reap_voices();
  EXPECT_EQ(owner.playouts(), 0);
}

TEST(Mixer, AFloodOfVoicesRetiresTheOldest) {
  brel_audio_mixer mixer;
  mixer.enabled = 1;
  int oldest_destroyed = 0, others_destroyed = 0;
  mixer.add_voice(new constant_voice(1, 1, 1000, &oldest_destroyed));
  // Counts from 1 because the oldest voice already holds one place.
  for (int i = 1; i < brel_audio_mixer::max_active_voices; i++)
    mixer.add_voice(new constant_voice(1, 1, 1000, &others_destroyed));
  EXPECT_EQ(mixer.active_voices(), brel_audio_mixer::max_active_voices);
  EXPECT_EQ(oldest_destroyed, 0);
  mixer.add_voice(new constant_voice(1, 1, 1000, &others_destroyed));
  EXPECT_EQ(mixer.active_voices(), brel_audio_mixer::max_active_voices);
  // The voice that makes room is destroyed inside add_voice() itself, without waiting for a reap.
  EXPECT_EQ(oldest_destroyed, 1);
  EXPECT_EQ(others_destroyed, 0);
  std::vector<int16_t> out = mix_frames(mixer, 1);
  // Every voice adds 1, so the sample equals the number of voices mixed.
  EXPECT_EQ(out[0], brel_audio_mixer::max_active_voices);
}

}  // namespace

namespace {

TEST(Mixer, PlayFunctionsFeedTheProcessWideMixerOnlyWhileOutputIsOn) {
  brel_audio_mixer &mixer = audio_mixer();
  // The mixer is shared by the whole process, so this holds only if earlier tests switched it off
  // again.
  ASSERT_EQ(mixer.enabled.load(), 0);
  brel_play_noise_tick();
  brel_play_wall_bump();
  brel_play_white_noise(5);
  EXPECT_EQ(mixer.active_voices(), 0);
  mixer.enabled = 1;
  brel_play_noise_tick();
  brel_play_wall_bump();
  EXPECT_EQ(mixer.active_voices(), 2);
  std::vector<int16_t> out = mix_frames(mixer, 1);
  EXPECT_NE(out[0], 0);
  mixer.enabled = 0;
  // With the flag already cleared, this discards both sounds although they have not finished.
  reap_voices();
  EXPECT_EQ(mixer.active_voices(), 0);
}

}  // namespace
