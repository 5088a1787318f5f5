/*
 * Feeds byte streams to a parser that separates display text from tagged records, tag-only records
 * and telnet commands, and compares what reaches the sink with an expected list of events. Each
 * process_socket_data call is one chunk, bracketed by begin_chunk and end_chunk, and the parser
 * keeps unfinished input from one chunk to the next. The same stream must therefore give the same
 * events however it is cut. Debug level and log file are global, so tests that change them restore
 * the level and close the file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/debug_log.h"
#include "net/brel_stream_parser.h"
#include "support/test_env.h"

namespace {

// Records what the parser hands on. Adjacent text pieces are merged so that
// streams fed in different chunkings can be compared; the raw piece sizes are
// kept as well. Checks the contract every call must keep.
class recording_sink : public brel_stream_sink {
 public:
  std::vector<std::string> events;  // "T:" text, "R:" tag=payload, "O:" tag-only, "M" masked, "U" unmasked
  std::vector<int> piece_sizes;
  // Counts finished chunks, so a record dispatched during the first chunk is noted as 0.
  std::vector<int> record_chunks;  // the chunk number in which each record was dispatched
  int beeps = 0;
  int chunks = 0;
  // Set between begin_chunk and end_chunk; catches nested or unpaired calls and data handed on
  // outside a chunk.
  bool in_chunk = false;
  std::function<void()> on_record;

  void begin_chunk() override {
    EXPECT_FALSE(in_chunk);
    in_chunk = true;
  }
  void end_chunk() override {
    EXPECT_TRUE(in_chunk);
    in_chunk = false;
    chunks++;
  }
  void route_display_text(const char *text, int length) override {
    EXPECT_TRUE(in_chunk);
    EXPECT_GT(length, 0);
    EXPECT_LE(length, brel_stream_parser::piece_size);
    // The terminator lies just past the length and is not counted. The text may hold zero bytes
    // itself, so its length cannot be measured with strlen.
    EXPECT_EQ(text[length], 0);
    piece_sizes.push_back(length);
    std::string piece(text, length);
    // Only pieces that follow each other directly are joined; a record or a mask event in between
    // starts a new text entry.
    if (!events.empty() && events.back().compare(0, 2, "T:") == 0)
      events.back() += piece;
    else
      events.push_back("T:" + piece);
  }
  void process_tagged_data(const char *tag, const char *payload, int length) override {
    EXPECT_TRUE(in_chunk);
    EXPECT_LE((int)strlen(tag), brel_stream_parser::max_name_length);
    EXPECT_LE(length, brel_stream_parser::max_payload_length);
    EXPECT_EQ(payload[length], 0);
    events.push_back("R:" + std::string(tag) + "=" + std::string(payload, length));
    record_chunks.push_back(chunks);
    // Runs while the parser is still dispatching, so a test can call back into it at that moment.
    if (on_record) on_record();
  }
  void process_tag_only_data(const char *tag) override {
    EXPECT_TRUE(in_chunk);
    events.push_back("O:" + std::string(tag));
    record_chunks.push_back(chunks);
  }
  void set_masked() override { events.push_back("M"); }
  void set_unmasked() override { events.push_back("U"); }
  void system_beep() override { beeps++; }
};

void feed(brel_stream_parser &parser, const std::string &bytes) {
  parser.process_socket_data(reinterpret_cast<const unsigned char *>(bytes.data()), (int)bytes.size());
}

// Feeds the bytes as consecutive chunks that end at the given offsets.
void feed_cut(brel_stream_parser &parser, const std::string &bytes, const std::vector<size_t> &cuts) {
  // The offsets must be ascending. One cut gives two chunks: "abcdef" cut at 3 is fed as "abc" and
  // "def".
  size_t start = 0;
  for (size_t cut : cuts) {
    feed(parser, bytes.substr(start, cut - start));
    start = cut;
  }
  // The rest is fed even when it is empty, so there is always one chunk more than there are cuts.
  feed(parser, bytes.substr(start));
}

std::string repeat(char c, int n) { return std::string(n, c); }

struct stream_case {
  const char *label;
  std::string input;
  std::vector<std::string> expected;
  int beeps;
};

// Inputs with zero bytes need an explicit length: the 15 bytes of the escape case include the
// literal's closing zero, which passes through as text, and its expected 17 add "T:". Some
// literals are split after a hex escape, because a following letter such as b would be read as
// another hex digit.
std::vector<stream_case> stream_cases() {
  // Names may have up to 63 characters. The 64th makes the parser give up the tag, and the input
  // after it counts as ordinary text again.
  const std::string a63 = repeat('a', 63), a64 = repeat('a', 64);
  // The longest payload allowed. Carriage returns are dropped and do not count, so one at either
  // end still fits. One byte more discards the payload: of 15006 bytes the first 15000 vanish and
  // the last six appear as text.
  const std::string p14999 = repeat('p', 14999);
  return {
      {"plain text", "hello world\n", {"T:hello world\n"}, 0},
      {"escapes and zero bytes pass through", std::string("\x1b[31mred\0x\x1b[0m", 15),
       {std::string("T:\x1b[31mred\0x\x1b[0m", 17)}, 0},
      {"doubled semicolon is a literal", "a;;b", {"T:a;b"}, 0},
      {"tagged record", ";sfoo;1 2 3;efoo;", {"R:foo=1 2 3"}, 0},
      {"tag-only record", ";tbar;", {"O:bar"}, 0},
      {"carriage returns dropped from payload", ";sfoo;x\r\ny;efoo;", {"R:foo=x\ny"}, 0},
      {"text around a record", "hp: ;shp;412 500;ehp;ok", {"T:hp: ", "R:hp=412 500", "T:ok"}, 0},
      {"end tag mismatch still dispatches", ";sfoo;1;ebar;after", {"R:foo=1", "T:after"}, 0},
      {"stray semicolon shows with its byte", "a;xb", {"T:a;xb"}, 0},
      {"missing end tag turns into text", ";sfoo;1;xyz", {"R:foo=1", "T:;xyz"}, 0},
      {"double start dispatches both", ";sfoo;1;sbar;2;ebar;", {"R:foo=1", "R:bar=2"}, 0},
      {"end tag alone shows nothing", ";ebar;z", {"T:z"}, 0},
      {"empty name and payload", ";s;;e;", {"R:="}, 0},
      {"names are case-sensitive and untrimmed", ";s Login ;x;e Login ;", {"R: Login =x"}, 0},
      {"payload bytes are not commands", ";sfoo;a\xff\x07" "b;efoo;", {"R:foo=a\xff\x07" "b"}, 0},
      {"dont echo masks after a line feed", "pw:\xff\xfe\x01" "x", {"T:pw:\n", "M", "T:x"}, 0},
      {"do echo unmasks", "\xff\xfd\x01", {"U"}, 0},
      {"will and wont echo do nothing", "a\xff\xfb\x01" "b\xff\xfc\x01" "c", {"T:abc"}, 0},
      {"other option ignored", "a\xff\xfe\x02" "b", {"T:ab"}, 0},
      {"two-byte telnet commands vanish", "a\xff\xf9" "b\xff\xff" "c", {"T:abc"}, 0},
      {"bell sounds, shows nothing", "a\x07" "b\x07", {"T:ab"}, 2},
      {"63-character start name accepted", ";s" + a63 + ";1;e" + a63 + ";", {"R:" + a63 + "=1"}, 0},
      {"64-character start name refused", ";s" + a64 + ";1;ex;", {"T:;1"}, 0},
      {"63-character end name accepted", ";sfoo;1;e" + a63 + ";z", {"R:foo=1", "T:z"}, 0},
      {"64-character end name refused", ";sfoo;1;e" + a64 + ";z", {"R:foo=1", "T:;z"}, 0},
      {"63-character tag-only name accepted", ";t" + a63 + ";z", {"O:" + a63, "T:z"}, 0},
      {"64-character tag-only name refused", ";t" + a64 + ";z", {"T:;z"}, 0},
      {"14999-byte payload dispatched", ";sbig;\r" + p14999 + "\r;ebig;", {"R:big=" + p14999}, 0},
      {"15000-byte payload discarded, rest is text", ";sbig;" + p14999 + "ptail;ebig;", {"T:tail"}, 0},
      {"15005-byte payload discarded", ";sbig;" + p14999 + "ppppppp;ebig;x", {"T:ppppppx"}, 0},
  };
}

TEST(StreamParser, TableFedWholeByteByByteAndSplitEverywhere) {
  // Many cases are irregular on purpose; level 0 keeps their warnings out of the log.
  int saved_level = get_debug_level();
  set_debug_level(0);
  for (const stream_case &c : stream_cases()) {
    // The first entry has no cuts and stands for the whole input in one chunk.
    std::vector<std::vector<size_t>> chunkings = {{}};
    std::vector<size_t> every_byte;
    for (size_t i = 1; i < c.input.size(); i++) every_byte.push_back(i);
    chunkings.push_back(every_byte);
    // Splitting a 15000-byte case at every offset is slow under the sanitizers
    // and adds nothing over the short cases; split those near the markers only.
    for (size_t i = 1; i < c.input.size(); i++)
      if (c.input.size() < 200 || i < 80 || i > c.input.size() - 80) chunkings.push_back({i});
    for (const std::vector<size_t> &cuts : chunkings) {
      recording_sink sink;
      // A new parser and sink for each chunking, so that nothing left over from one run can help
      // or spoil the next.
      brel_stream_parser parser(sink);
      feed_cut(parser, c.input, cuts);
      std::string how = cuts.empty() ? "whole" : cuts.size() == 1 ? "split at " + std::to_string(cuts[0]) : "bytewise";
      EXPECT_EQ(sink.events, c.expected) << c.label << " (" << how << ")";
      EXPECT_EQ(sink.beeps, c.beeps) << c.label << " (" << how << ")";
      EXPECT_EQ(sink.chunks, (int)cuts.size() + 1) << c.label;
    }
  }
  set_debug_level(saved_level);
}

TEST(StreamParser, RecordSplitInTwoIsDispatchedOnceInTheChunkHoldingItsSemicolon) {
  const std::string record = "x;sfoo;1 2 3;efoo;y";
  // The semicolon that ends the payload, at offset 12. The record goes out there, without waiting
  // for the end name.
  const size_t closing = record.find(";e");
  // Cutting at 0 and at the full length adds an empty chunk before or after the data, which must
  // change nothing.
  for (size_t cut = 0; cut <= record.size(); cut++) {
    recording_sink sink;
    brel_stream_parser parser(sink);
    feed_cut(parser, record, {cut});
    ASSERT_EQ(sink.record_chunks.size(), 1u) << "cut " << cut;
    // A cut at 12 leaves the semicolon to the second chunk, number 1; a cut at 13 puts it in the
    // first, number 0.
    EXPECT_EQ(sink.record_chunks[0], cut > closing ? 0 : 1) << "cut " << cut;
    EXPECT_EQ(sink.events, (std::vector<std::string>{"T:x", "R:foo=1 2 3", "T:y"})) << "cut " << cut;
  }
}

TEST(StreamParser, TextIsHandedOnInPiecesOfAtMost2560) {
  recording_sink sink;
  brel_stream_parser parser(sink);
  feed(parser, repeat('w', 6000));
  // 6000 bytes make two full pieces and a rest of 880.
  EXPECT_EQ(sink.piece_sizes, (std::vector<int>{2560, 2560, 880}));

  // A literal semicolon counts towards the piece it starts.
  recording_sink sink2;
  brel_stream_parser parser2(sink2);
  feed(parser2, "ab;;" + repeat('w', 2560));
  // The first semicolon ends "ab". The literal one and 2559 letters fill the next piece, which
  // leaves one letter.
  EXPECT_EQ(sink2.piece_sizes, (std::vector<int>{2, 2560, 1}));

  // Every semicolon and telnet command ends a piece.
  recording_sink sink3;
  brel_stream_parser parser3(sink3);
  feed(parser3, "ab;;cd\xff\xf9" "ef");
  // The pieces are "ab", ";cd" and "ef"; the telnet command itself is not part of any.
  EXPECT_EQ(sink3.piece_sizes, (std::vector<int>{2, 3, 2}));
}

TEST(StreamParser, StateSurvivesChunksUntilReset) {
  int saved_level = get_debug_level();
  std::string log = skiff_test::capture_debug_log();
  // Warnings are written from level 2 on, so an empty log below proves that none was raised.
  set_debug_level(2);
  recording_sink sink;
  brel_stream_parser parser(sink);
  feed(parser, ";sfoo;12");
  // Drops the open record with its half payload, so the "3" that follows is plain text.
  parser.reset_connection_state();
  feed(parser, "3;sbar;x;ebar;");
  set_debug_level(saved_level);
  brel_client_debug_logfile_close();
  // The abandoned record leaves nothing behind: no "double start tags" warning.
  EXPECT_EQ(skiff_test::read_file(log), "");
  EXPECT_EQ(sink.events, (std::vector<std::string>{"T:3", "R:bar=x"}));

  // A client message between chunks abandons the record: its end tag is text.
  recording_sink sink2;
  brel_stream_parser parser2(sink2);
  feed(parser2, ";sfoo;1;");
  // The record has gone out already, but its end tag is still due when the reset comes.
  parser2.reset_for_client_message();
  feed(parser2, "efoo;");
  EXPECT_EQ(sink2.events, (std::vector<std::string>{"R:foo=1", "T:efoo"}));
}

TEST(StreamParser, ClientMessageFromARecordHandlerKeepsTheEndTagOutOfTheText) {
  recording_sink sink;
  brel_stream_parser parser(sink);
  // Here the reset comes from inside the dispatch, before the end tag has been read. The tag must
  // still be swallowed, unlike after a reset between chunks.
  sink.on_record = [&] { parser.reset_for_client_message(); };
  feed(parser, ";sdivert;nowhere;edivert;after");
  EXPECT_EQ(sink.events, (std::vector<std::string>{"R:divert=nowhere", "T:after"}));
}

struct warning_case {
  std::string input;
  std::string log;
};

TEST(StreamParser, IrregularitiesAreLoggedAboveLevelOne) {
  const std::string a64 = repeat('a', 64);
  // Longer than the excerpt the log shows, which ends after 5999 characters and so loses the ";x"
  // that caused the warning.
  const std::string big = repeat('x', 7000);
  // Not every message starts this way: the ones about mismatched tags lack the "in" and are
  // written out in full.
  const std::string w = "Warning in brel_mw::process_socket_data(), ";
  // Some inputs raise two warnings, which must appear in this order. The last row is well formed
  // and has to stay silent even at level 2.
  const warning_case cases[] = {
      {";sfoo;1;ebar;", "Warning brel_mw::process_socket_data(), ske tag 'bar' does not match sks tag 'foo'.\n"},
      {"a;xb", w + "semicolon found?\nCurrent string data ->a;xb<-\n"},
      {big + ";x", w + "semicolon found?\nCurrent string data ->" + big.substr(0, 5999) + "<-\n"},
      {";sfoo;1;sbar;2;ebar;", w + "double start tags?  Previous was 'foo'.\n"},
      {";sfoo;1;tbar;", w + "double start tags?  Previous was 'foo'.\n"},
      {";ebar;",
       w + "end tag '' without start tag.\n"
           "Warning brel_mw::process_socket_data(), ske tag 'bar' does not match sks tag ''.\n"},
      {";s" + a64, w + "sks tag '" + a64 + "' too long?\n"},
      {";sfoo;1;e" + a64, w + "ske tag '" + a64 + "' too long?\n"},
      {";t" + a64, w + "skt tag '" + a64 + "' too long?\n"},
      {";sbig;" + repeat('p', 15000) + ";ebig;", w + "tagged data was too long, discarding.\n"},
      {";sfoo;1;efoo;;tbar;a;;b\xff\xfe\x01", ""},
  };
  int saved_level = get_debug_level();
  // The same inputs run at both levels, since level 1 must not log any of them.
  for (int level : {1, 2}) {
    for (const warning_case &c : cases) {
      std::string path = skiff_test::capture_debug_log();
      set_debug_level(level);
      recording_sink sink;
      brel_stream_parser parser(sink);
      feed(parser, c.input);
      set_debug_level(saved_level);
      // Closed before the file is read, and before the next round captures a new one.
      brel_client_debug_logfile_close();
      EXPECT_EQ(skiff_test::read_file(path), level > 1 ? c.log : "") << c.input.substr(0, 40) << " at level " << level;
    }
  }
}

}  // namespace
