/*
 * Pulls synthesized and memory-backed voices to their end and compares what they yield with
 * expected lengths, ranges and sample values. play_out() calls next_sample() until it returns
 * zero, and the pair from that last call is counted too. The tick and the bump are checked against
 * waveforms recomputed here, the playouts against a short byte pattern. The last test follows an
 * owner's playout count across the lifetime of two playouts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "audio/brel_audio_voices.h"

namespace {

// The defaulted comparison lets whole vectors of pairs be compared in a single EXPECT_EQ.
struct pair {
  int16_t left, right;
  bool operator==(const pair &) const = default;
};

// Every pair a voice yields, up to and including the one it reports done with.
std::vector<pair> play_out(brel_audio_object &voice, bool &finished) {
  std::vector<pair> out;
  finished = false;
  // The bound turns a voice that never ends into a failed check instead of a hang, with finished
  // left false. It must stay above the longest voice tested, 44100 pairs.
  for (int i = 0; i < 100000; i++) {
    // Both channels start at 0 on each round, so a final call that leaves its outputs unwritten
    // counts as silence.
    pair p{0, 0};
    int more = voice.next_sample(&p.left, &p.right);
    out.push_back(p);
    if (!more) {
      finished = true;
      break;
    }
  }
  return out;
}

TEST(Voices, SynthesizedLengthsIncludeTheFinalSample) {
  struct row {
    const char *name;
    std::function<brel_audio_object *()> make;
    // At 44100 pairs a second, 10 ms gives 44100 * 10 / 1000 = 441. A length of 0 ms still gives
    // 1, because play_out() stores the pair before it looks at the return value.
    size_t samples;
  } rows[] = {
      {"white noise 10 ms", [] { return new brel_audio_white_noise(10); }, 441},
      {"white noise 0 ms", [] { return new brel_audio_white_noise(0); }, 1},
      {"white noise 1 s", [] { return new brel_audio_white_noise(1000); }, 44100},
      {"noise tick", [] { return new brel_audio_noise_tick(); }, 352},
      {"wall bump", [] { return new brel_audio_wall_bump(); }, 661},
  };
  for (const row &r : rows) {
    std::unique_ptr<brel_audio_object> voice(r.make());
    bool finished;
    EXPECT_EQ(play_out(*voice, finished).size(), r.samples) << r.name;
    EXPECT_TRUE(finished) << r.name;
  }
}

TEST(Voices, WhiteNoiseStaysWithinTwelveBits) {
  brel_audio_white_noise voice(100);
  bool finished;
  bool channels_differ = false;
  for (const pair &p : play_out(voice, finished)) {
    ASSERT_GE(p.left, -2048);
    ASSERT_LE(p.left, 2047);
    ASSERT_GE(p.right, -2048);
    ASSERT_LE(p.right, 2047);
    channels_differ |= p.left != p.right;
  }
  EXPECT_TRUE(channels_differ);
}

// The tick written out from its definition with 64-bit arithmetic.
std::vector<int> reference_tick() {
  std::vector<int> out;
  int64_t seed = 689052, acc = 0;
  for (int remaining = 352; remaining > 0; remaining--) {
    // Falls linearly from 2048 at the first sample to 1 * 2048 / 352 = 5 at the last.
    int64_t envelope = (int64_t)remaining * 2048 / 352;
    // The modulus is 2^32, which matches unsigned 32-bit wraparound; the product stays below 2^63,
    // so int64_t holds it.
    seed = (seed * 1103515245 + 12345) % 4294967296;
    // Rounding goes down as in an arithmetic right shift by 4: -17 becomes -((17 + 15) / 16) = -2,
    // where plain division would give -1.
    int64_t shifted = acc >= 0 ? acc / 16 : -((-acc + 15) / 16);  // floor division
    acc = acc - shifted + ((seed % 4096) - 2048) * envelope;
    out.push_back((int)(acc / 4096));
  }
  return out;
}

TEST(Voices, NoiseTickSampleForSample) {
  std::vector<int> expected = reference_tick();
  for (int round = 0; round < 2; round++) {  // every tick sounds the same
    brel_audio_noise_tick tick;
    bool finished;
    std::vector<pair> got = play_out(tick, finished);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); i++) {
      ASSERT_EQ(got[i].left, expected[i]) << "sample " << i;
      ASSERT_EQ(got[i].right, expected[i]) << "sample " << i;
    }
  }
}

TEST(Voices, WallBumpIsATriangleWave) {
  brel_audio_wall_bump bump;
  bool finished;
  std::vector<pair> got = play_out(bump, finished);
  ASSERT_EQ(got.size(), 661u);
  // Rises by 74 until it passes 8192, falls to the mirror point, rises again.
  std::vector<int> expected;
  int value = 0, step = 74;
  for (int i = 0; i < 661; i++) {
    value += step;
    // The value passes the limit before it turns: 111 steps of 74 reach 8214 at index 110. The
    // next value, 8140, is back inside, so the step flips once per peak.
    if (value >= 8192 || value <= -8192) step = -step;
    expected.push_back(value);
  }
  struct probe {
    int index, value;
  } probes[] = {{0, 74}, {1, 148}, {110, 8214}, {111, 8140}, {332, -8214}, {333, -8140}, {554, 8214}, {660, 370}};
  for (const probe &p : probes) EXPECT_EQ(expected[p.index], p.value) << "index " << p.index;
  for (size_t i = 0; i < got.size(); i++) {
    ASSERT_EQ(got[i].left, expected[i]) << "sample " << i;
    ASSERT_EQ(got[i].right, expected[i]) << "sample " << i;
  }
}

TEST(Voices, PlayoutsIgnoreTrailingPartialSamples) {
  // Little-endian 16-bit samples 1, -32768, 32767 and -2, followed by one byte that lies beyond
  // the largest size used below.
  static const unsigned char bytes[9] = {0x01, 0x00, 0x00, 0x80, 0xff, 0x7f, 0xfe, 0xff, 0x55};
  struct row {
    bool stereo;
    int size;
    std::vector<pair> pairs;  // before the silent done pair
  } rows[] = {
      {false, 0, {}},
      {false, 1, {}},
      {false, 2, {{1, 1}}},
      {false, 5, {{1, 1}, {-32768, -32768}}},
      {false, 8, {{1, 1}, {-32768, -32768}, {32767, 32767}, {-2, -2}}},
      {true, 3, {}},
      {true, 4, {{1, -32768}}},
      {true, 7, {{1, -32768}}},
      {true, 8, {{1, -32768}, {32767, -2}}},
  };
  for (const row &r : rows) {
    std::unique_ptr<brel_audio_object> voice;
    if (r.stereo)
      voice.reset(new brel_audio_playout_stereo_memory(bytes, r.size, nullptr));
    else
      voice.reset(new brel_audio_playout_mono_memory(bytes, r.size, nullptr));
    bool finished;
    std::vector<pair> got = play_out(*voice, finished);
    std::vector<pair> expected = r.pairs;
    expected.push_back({0, 0});
    EXPECT_EQ(got, expected) << (r.stereo ? "stereo " : "mono ") << r.size << " bytes";
  }
}

TEST(Voices, PlayoutCountsItsOwner) {
  static const unsigned char bytes[4] = {};
  brel_playout_owner owner;
  {
    // The inner block destroys both playouts before the second count is read, while the owner
    // outlives them.
    brel_audio_playout_mono_memory a(bytes, 4, &owner);
    brel_audio_playout_stereo_memory b(bytes, 4, &owner);
    EXPECT_EQ(owner.playouts(), 2);
  }
  EXPECT_EQ(owner.playouts(), 0);
}

}  // namespace
