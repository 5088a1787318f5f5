/*
 * Hands out the shared default glyph source: the installed one, or a built-in pixel source while
 * that is null.
 */
#include "draw/brel_glyph_source.h"

#include "draw/brel_pixel_glyph_source.h"

namespace {

brel_glyph_source *installed_source = nullptr;

}  // namespace

brel_glyph_source *brel_default_glyph_source() {
  static brel_pixel_glyph_source built_in;
  return installed_source ? installed_source : &built_in;
}

// The pointer is not owned; fonts already built keep their source.
void brel_set_default_glyph_source(brel_glyph_source *source) { installed_source = source; }
