// Arbitrary bytes as a character config file: loading must never crash, every
// record kept must be within the accepted ranges, and writing a loaded record
// and reading it back must give the same record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/debug_log.h"
#include "config/brel_xml_reader.h"
#include "config/brel_xml_writer.h"
#include "config/char_cfg_file.h"
#include "config/sconfig.h"

#include "fuzz/fuzz_require.h"

namespace {

bool same_record(const char_cfg &a, const char_cfg &b) {
  if (a.name != b.name || a.font != b.font || a.button_font != b.button_font) return false;
  if (a.font_size != b.font_size || a.button_font_size != b.button_font_size) return false;
  if (memcmp(a.options, b.options, sizeof a.options) != 0) return false;
  if (a.popup_windows.size() != b.popup_windows.size()) return false;
  // Reading puts each popup first, so a written list comes back reversed.
  size_t n = a.popup_windows.size();
  for (size_t i = 0; i < n; i++) {
    const popup_window_geometry &p = a.popup_windows[i], &q = b.popup_windows[n - 1 - i];
    if (strcmp(p.name, q.name) || p.x != q.x || p.y != q.y || p.width != q.width || p.height != q.height) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  set_debug_level(0);
  if (size == 0) return 0;
  FILE *file = fmemopen(const_cast<uint8_t *>(data), size, "rb");
  if (!file) return 0;
  SConfig store;
  store.load_char_config_file(file, nullptr);
  fclose(file);

  for (int i = 0; i < store.config_count(); i++) {
    const char_cfg &loaded = *store.config_at(i);
    require(!loaded.name.empty(), "unnamed record kept");
    require(loaded.font_size >= 2 && loaded.font_size <= 150, "font size out of range");
    require(loaded.get(OPT_AUTOMAP_SIZE) >= 1 && loaded.get(OPT_AUTOMAP_SIZE) <= 400, "automap size out of range");
    require(loaded.get(OPT_CURRENT_LAYOUT) >= 0 && loaded.get(OPT_CURRENT_LAYOUT) <= 2, "layout out of range");

    brel_xml_string_writer writer;
    write_char_cfg(writer, loaded);
    SConfig again;
    brel_xml_memory_reader reader(writer.text());
    char tag[1000];
    require(reader.read_tag(tag, sizeof tag) != 0, "written file has no opening tag");
    char_cfg *reread = again.load_xml_single_system_config(reader, loaded.name.c_str());
    require(reread != nullptr, "written record not read back");
    require(same_record(loaded, *reread), "record changed by a write and read");
  }
  return 0;
}
