// Saved font descriptions of the built-in glyph source: whatever is accepted
// must write back to a text that reads to the same font.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "draw/brel_pixel_glyph_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  brel_pixel_glyph_source source;
  std::string text(reinterpret_cast<const char *>(data), size);
  brel_font_description font;
  if (!source.read_description(text, font)) return 0;
  std::string written = source.write_description(font);
  brel_font_description again;
  if (!source.read_description(written, again)) abort();
  font.native.clear();
  again.native.clear();
  if (!(font == again)) abort();
  return 0;
}
