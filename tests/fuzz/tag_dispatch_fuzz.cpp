// Arbitrary tag names and payloads through the dispatch table: the first byte
// splits the input into a tag and a payload.
#include <cstdint>
#include <string>

#include "net/recording_record_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  size_t split = data[0] % size;
  std::string tag((const char *)data + 1, split > 0 ? split - 1 : 0);
  std::string payload((const char *)data + (split > 0 ? split : 1), size - (split > 0 ? split : 1));
  recording_record_table records;
  const bool audio = size & 1;
  records.table.set_gate(brel_record_kind::sound, [audio] { return audio; });
  dispatch_tagged_data(records.table, tag.c_str(), payload.c_str(), (int)payload.size());
  return 0;
}
