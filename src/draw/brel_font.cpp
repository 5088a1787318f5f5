/*
 * Keeps one rendered bitmap per printable character and measures text by adding up their widths. A
 * glyph source does the rendering: the font selects its description there, then has each character
 * measured and drawn. Changing an attribute alone leaves the old glyphs in place until a rebuild.
 * The source is held as a plain pointer and used again on each rebuild, so it must outlive that
 * use.
 */
#include "draw/brel_font.h"

#include <cstring>

#include "draw/brel_glyph_source.h"

brel_font::brel_font(int point_size, brel_font_family family, brel_font_style style, brel_font_weight weight,
                     bool underline, const std::string &face_name, int encoding, brel_glyph_source *source)
    : source_(source ? source : brel_default_glyph_source()) {
  description_.point_size = point_size;
  description_.family = family;
  description_.style = style;
  description_.weight = weight;
  description_.underline = underline;
  description_.face_name = face_name;
  description_.encoding = encoding;
  rebuild_glyphs();
}

brel_font::brel_font(const brel_font_description &description, brel_glyph_source *source)
    : description_(description), source_(source ? source : brel_default_glyph_source()) {
  rebuild_glyphs();
}

void brel_font::set_point_size(int point_size) {
  description_.point_size = point_size;
  rebuild_glyphs();
}

void brel_font::set_face_name(const std::string &face_name) { description_.face_name = face_name; }
void brel_font::set_family(brel_font_family family) { description_.family = family; }
void brel_font::set_style(brel_font_style style) { description_.style = style; }
void brel_font::set_weight(brel_font_weight weight) { description_.weight = weight; }
void brel_font::set_underline(bool underline) { description_.underline = underline; }
void brel_font::set_native(const std::string &native) { description_.native = native; }

void brel_font::assign(const brel_font &other) { assign(other.description_); }

// The other font's glyph source is not taken over; this font renders the new description with its
// own.
void brel_font::assign(const brel_font_description &other) {
  set_face_name(other.face_name);
  set_family(other.family);
  set_style(other.style);
  set_weight(other.weight);
  set_underline(other.underline);
  set_native(other.native);
  description_.encoding = other.encoding;
  // Has to stay last: it triggers the rebuild, which reads the fields set above.
  set_point_size(other.point_size);
}

void brel_font::rebuild_glyphs() {
  // Needed before each rebuild, because a source holds one selected font and another brel_font may
  // have used it since.
  source_->select_font(description_);
  for (int code = first_glyph; code <= last_glyph; code++) {
    char ch = (char)code;
    int w = 0, h = 0;
    source_->measure_char(ch, &w, &h);
    auto g = std::make_unique<brel_bitmap>(w, h);
    // A glyph measured as empty is not drawn, yet it is still stored, so lookups find a bitmap
    // rather than null.
    if (g->has_pixels()) {
      g->Clear(color_black);
      source_->draw_char(ch, *g);
    }
    // Frees the previous bitmap, so pointers obtained from glyph() before a rebuild must not be
    // kept.
    glyphs_[code] = std::move(g);
  }
  build_count_++;
}

void brel_font::GetTextExtent(std::string_view text, int *width, int *height) const {
  int w = 0, h = 0;
  for (char ch : text) {
    const brel_bitmap *g = glyph(ch);
    if (!g) continue;
    w += g->width();
    // Overwritten rather than maximised, which gives the right line height as long as the glyphs
    // share one height.
    h = g->height();
  }
  if (width) *width = w;
  if (height) *height = h;
}

void brel_font::GetTextExtent(const char *text, int *width, int *height) const {
  GetTextExtent(text ? std::string_view(text, std::strlen(text)) : std::string_view(), width, height);
}

int brel_font_read_description(const std::string &text, brel_font_description &font) {
  return brel_default_glyph_source()->read_description(text, font);
}

std::string brel_font_write_description(const brel_font_description &font) {
  return brel_default_glyph_source()->write_description(font);
}
