// Feeds arbitrary file contents to the Ogg Vorbis decoder and the soundpack's
// loader, and checks what their callers rely on: a known result code, decoded
// data only on success and never more of it than the limit allows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "audio/brel_ogg_decode.h"
#include "audio/brel_soundpack.h"
#include "support/debug_log.h"

#include "fuzz/fuzz_require.h"

namespace {

const std::string &scratch_path() {
  static const std::string path = [] {
    const char *tmp = getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/skiff_ogg_fuzz_" + std::to_string(getpid()) + ".ogg";
  }();
  return path;
}

void decode_with_limit(const char *path, int maximum) {
  brel_ogg_decoded out;
  int result = brel_ogg_decode_from_file_to_memory(path, maximum, &out);
  require(result >= OGG_DECODE_OK && result <= OGG_DECODE_TOO_LARGE, "unknown result");
  require(result != OGG_DECODE_CANNOT_OPEN, "an existing file reported as unopenable");
  if (result != OGG_DECODE_OK) {
    require(out.data == nullptr, "data after a failure");
    return;
  }
  require(out.data != nullptr, "no data after success");
  require(out.size >= 0 && out.size <= maximum, "more data than the limit");
  free(out.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  set_debug_level(0);
  const char *path = scratch_path().c_str();
  FILE *f = fopen(path, "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  decode_with_limit(path, 1764000);
  decode_with_limit(path, 4096);
  brel_sound_entry entry;
  require(brel_soundpack::load_from_file(&entry, path) == 1, "an existing file reported as unopenable");
  require(entry.state == SOUND_LOADED || entry.state == SOUND_UNUSABLE, "unknown entry state");
  if (entry.state == SOUND_LOADED) {
    require(entry.channels == 1 || entry.channels == 2, "unplayable channel count accepted");
    require(entry.size <= 1764000, "more data than the limit");
  }
  free(entry.data);
  unlink(path);
  return 0;
}
