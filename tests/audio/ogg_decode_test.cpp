/*
 * Decodes generated and damaged Ogg files into memory and checks the result code, the size in
 * bytes and the format. The maximum is a byte limit on the decoded samples, and a stream that
 * would exceed it is refused as a whole. On success the caller owns the buffer and releases it
 * with free(); on failure there is no buffer.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

#include "audio/brel_ogg_decode.h"
#include "audio/ogg_fixture.h"
#include "support/test_env.h"

namespace {

using skiff_test::make_temp_dir;
using skiff_test::write_tone;

int decode(const std::string &path, int maximum, brel_ogg_decoded *out) {
  int result = brel_ogg_decode_from_file_to_memory(path.c_str(), maximum, out);
  // Checked for every failing case, so callers may skip free() unless the result is OGG_DECODE_OK.
  if (result != OGG_DECODE_OK) {
    EXPECT_EQ(out->data, nullptr);
  }
  return result;
}

TEST(OggDecode, SizesRatesAndChannels) {
  std::string dir = make_temp_dir("ogg");
  // Size is frames x channels x 2 bytes: 4410 stereo frames give 17640. The rows with 48000 Hz and
  // with three channels succeed because the decoder only reports the format and leaves it to its
  // caller to refuse one.
  struct row {
    int rate, channels;
    long frames;
    int result, size;
  } rows[] = {
      {44100, 1, 1000, OGG_DECODE_OK, 2000},
      {44100, 2, 4410, OGG_DECODE_OK, 17640},
      {48000, 1, 480, OGG_DECODE_OK, 960},
      {44100, 3, 100, OGG_DECODE_OK, 600},
      // The decode limit: 441000 stereo frames fit exactly, one more does not.
      {44100, 2, 441000, OGG_DECODE_OK, 1764000},
      {44100, 2, 441001, OGG_DECODE_TOO_LARGE, 0},
      {44100, 1, 882001, OGG_DECODE_TOO_LARGE, 0},
  };
  for (const row &r : rows) {
    std::string path = dir + "/tone.ogg";
    write_tone(path, r.rate, r.channels, r.frames);
    brel_ogg_decoded out;
    ASSERT_EQ(decode(path, 1764000, &out), r.result) << r.rate << " Hz " << r.channels << " ch " << r.frames;
    // A refused stream has no buffer to free and no format to compare.
    if (r.result != OGG_DECODE_OK) continue;
    EXPECT_EQ(out.size, r.size);
    EXPECT_EQ(out.rate, r.rate);
    EXPECT_EQ(out.channels, r.channels);
    free(out.data);
  }
}

TEST(OggDecode, TheSamplesComeBackAsTheyWent) {
  std::string path = make_temp_dir("ogg") + "/tone.ogg";
  write_tone(path, 44100, 1, 4410, 10000);
  brel_ogg_decoded out;
  ASSERT_EQ(decode(path, 1764000, &out), OGG_DECODE_OK);
  // Lossy, but the tone's peak and its first rising samples survive.
  int peak = 0;
  // Joins two bytes, low one first, and the cast to int16_t brings back the sign; otherwise
  // negative samples would count as large peaks.
  for (int i = 0; i + 1 < out.size; i += 2) peak = std::max(peak, (int)(int16_t)(out.data[i] | out.data[i + 1] << 8));
  EXPECT_NEAR(peak, 10000, 1000);
  free(out.data);
}

TEST(OggDecode, FilesThatAreNotUsable) {
  std::string dir = make_temp_dir("ogg");
  skiff_test::write_file(dir + "/text.ogg", "this is not an ogg file at all, just some words\n");
  skiff_test::write_file(dir + "/empty.ogg", "");
  write_tone(dir + "/whole.ogg", 44100, 1, 2000);
  std::string whole = skiff_test::read_file(dir + "/whole.ogg");
  // Keeps the first half of a good file, so the headers may be intact while the audio stops early.
  skiff_test::write_file(dir + "/cut.ogg", whole.substr(0, whole.size() / 2));
  mkdir((dir + "/folder.ogg").c_str(), 0700);
  // A directory can be opened but not read, so it counts as a bad stream and not as a missing
  // file. The whole file needs 2000 x 2 = 4000 bytes, so a limit of 3999 refuses it for a single
  // byte.
  struct row {
    std::string name;
    int maximum, result;
  } rows[] = {
      {"missing.ogg", 1764000, OGG_DECODE_CANNOT_OPEN},
      {"text.ogg", 1764000, OGG_DECODE_BAD_STREAM},
      {"empty.ogg", 1764000, OGG_DECODE_BAD_STREAM},
      {"folder.ogg", 1764000, OGG_DECODE_BAD_STREAM},
      {"whole.ogg", 1023, OGG_DECODE_TOO_LARGE},
      {"whole.ogg", 3999, OGG_DECODE_TOO_LARGE},
  };
  for (const row &r : rows) {
    brel_ogg_decoded out;
    EXPECT_EQ(decode(dir + "/" + r.name, r.maximum, &out), r.result) << r.name;
  }
  // A file cut short decodes what is there, or is refused; it never reads past its buffer.
  brel_ogg_decoded out;
  int result = decode(dir + "/cut.ogg", 1764000, &out);
  if (result == OGG_DECODE_OK) {
    // The uncut file holds 4000 bytes of samples, and half of it cannot yield more.
    EXPECT_LE(out.size, 4000);
    free(out.data);
  }
}

// Without seeking the decoder cannot tell the length and answers with an error
// code; that must not be taken for a size.
TEST(OggDecode, UnknownLengthIsABadStream) {
  std::string dir = make_temp_dir("ogg");
  write_tone(dir + "/tone.ogg", 44100, 1, 1000);
  std::string bytes = skiff_test::read_file(dir + "/tone.ogg");
  std::string fifo = dir + "/pipe.ogg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The decoder gives up early and closes its end of the pipe; the write that is still going on
  // would then kill the process with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  // Opening a pipe for reading waits until someone opens it for writing, so the writer needs its
  // own thread.
  std::thread writer([&] {
    FILE *f = fopen(fifo.c_str(), "wb");
    if (!f) return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  });
  std::string log = skiff_test::capture_debug_log();
  brel_ogg_decoded out;
  EXPECT_EQ(decode(fifo, 1764000, &out), OGG_DECODE_BAD_STREAM);
  // The thread uses bytes and fifo by reference, so it must end before they go out of scope.
  writer.join();
  brel_client_debug_logfile_close();
  EXPECT_NE(skiff_test::read_file(log).find("unable to fetch stream length"), std::string::npos);
}

}  // namespace
