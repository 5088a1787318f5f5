// Arbitrary bytes as the compressed remote file list, and the same bytes as
// the text of a local manifest line: no crash, and every entry kept is one a
// manifest could hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "updater/manifest_line.h"
#include "updater/remote_list_reader.h"

namespace {

void check(bool condition) {
  if (!condition) abort();
}

void check_entry(const manifest_entry &entry) {
  check(entry.hash.size() >= 10);
  check(entry.size >= 0);
  check(!entry.name.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *bytes = reinterpret_cast<const char *>(data);
  remote_list_reader reader;
  // Pieces sized by the first byte, so the inflater sees data cut many ways.
  size_t piece = size > 0 ? (size_t)data[0] + 1 : 1;
  bool accepted = true;
  for (size_t at = 0; accepted && at < size; at += piece)
    accepted = reader.feed(bytes + at, (int)(size - at < piece ? size - at : piece)) != 0;
  if (accepted) accepted = reader.finish() != 0;
  if (!accepted) check(reader.entries().empty());
  for (const manifest_entry &entry : reader.entries()) check_entry(entry);

  std::string line(bytes, size);
  manifest_entry entry;
  int parsed = parse_manifest_line(line.c_str(), "file manifest", &entry);
  check(parsed >= -1 && parsed <= 1);
  if (parsed == 1) check_entry(entry);
  return 0;
}
