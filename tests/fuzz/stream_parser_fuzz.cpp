// Feeds arbitrary bytes to the stream parser, once whole and once in chunks whose
// lengths the first bytes choose, and checks that both runs produce the same
// text and records and that every piece, name and payload stays within its limit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net/brel_stream_parser.h"

#include "fuzz/fuzz_require.h"

namespace {

// Text pieces are merged, so only what reached each display counts, not where
// the chunk ends cut it.
class checking_sink : public brel_stream_sink {
 public:
  std::string log;
  bool in_chunk = false;
  bool last_was_text = false;

  void begin_chunk() override {
    require(!in_chunk, "nested chunk");
    in_chunk = true;
  }
  void end_chunk() override {
    require(in_chunk, "chunk end without begin");
    in_chunk = false;
  }
  void route_display_text(const char *text, int length) override {
    require(in_chunk, "text outside a chunk");
    require(length > 0 && length <= brel_stream_parser::piece_size, "piece length");
    require(text[length] == 0, "piece not terminated");
    if (!last_was_text) log += "\x01T";
    log.append(text, length);
    last_was_text = true;
  }
  void process_tagged_data(const char *tag, const char *payload, int length) override {
    require(in_chunk, "record outside a chunk");
    require(strlen(tag) <= (size_t)brel_stream_parser::max_name_length, "tag name length");
    require(length >= 0 && length <= brel_stream_parser::max_payload_length, "payload length");
    require(payload[length] == 0, "payload not terminated");
    require(memchr(payload, ';', length) == nullptr && memchr(payload, '\r', length) == nullptr, "payload bytes");
    log += "\x01R";
    log += tag;
    log += '\x01';
    log.append(payload, length);
    last_was_text = false;
  }
  void process_tag_only_data(const char *tag) override {
    require(in_chunk, "record outside a chunk");
    require(strlen(tag) <= (size_t)brel_stream_parser::max_name_length, "tag-only name length");
    log += "\x01O";
    log += tag;
    last_was_text = false;
  }
  void set_masked() override {
    log += "\x01M";
    last_was_text = false;
  }
  void set_unmasked() override {
    log += "\x01U";
    last_was_text = false;
  }
  void system_beep() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  // First byte: how many chunk lengths follow (0 to 7); each is one byte.
  size_t cuts = data[0] % 8;
  if (size < 1 + cuts) return 0;
  const uint8_t *lengths = data + 1;
  const unsigned char *stream = data + 1 + cuts;
  size_t stream_size = size - 1 - cuts;

  checking_sink whole_sink;
  brel_stream_parser whole(whole_sink);
  whole.process_socket_data(stream, (int)stream_size);

  checking_sink chunked_sink;
  brel_stream_parser chunked(chunked_sink);
  size_t at = 0;
  for (size_t i = 0; i < cuts && at < stream_size; i++) {
    size_t n = lengths[i];
    if (n > stream_size - at) n = stream_size - at;
    chunked.process_socket_data(stream + at, (int)n);
    at += n;
  }
  chunked.process_socket_data(stream + at, (int)(stream_size - at));

  require(whole_sink.log == chunked_sink.log, "chunking changed the result");
  require(!whole_sink.in_chunk && !chunked_sink.in_chunk, "chunk left open");
  return 0;
}
