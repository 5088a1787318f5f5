// A glyph font: the characters 32..126 rendered once per size into bitmaps
// whose green channel is coverage, so text is measured and drawn without the
// window system's text renderer. Codes fold modulo 128; slots 0..31 and 127
// stay empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "draw/brel_bitmap.h"
#include "draw/brel_font_description.h"

class brel_glyph_source;

class brel_font {
 public:
  static constexpr int glyph_slots = 128;
  static constexpr int first_glyph = 32;
  static constexpr int last_glyph = 126;

  // Builds the glyphs. A null source means brel_default_glyph_source().
  brel_font(int point_size, brel_font_family family, brel_font_style style, brel_font_weight weight,
            bool underline = false, const std::string &face_name = std::string(), int encoding = 0,
            brel_glyph_source *source = nullptr);
  explicit brel_font(const brel_font_description &description, brel_glyph_source *source = nullptr);
  brel_font(const brel_font &) = delete;
  brel_font &operator=(const brel_font &) = delete;

  const brel_font_description &description() const { return description_; }
  int point_size() const { return description_.point_size; }

  // Rebuilds the glyphs, always.
  void set_point_size(int point_size);
  // These change the description only; the next set_point_size rebuilds.
  void set_face_name(const std::string &face_name);
  void set_family(brel_font_family family);
  void set_style(brel_font_style style);
  void set_weight(brel_font_weight weight);
  void set_underline(bool underline);
  void set_native(const std::string &native);
  // Takes over other's description through the setters, point size last, so
  // the glyphs are rebuilt once.
  void assign(const brel_font &other);
  void assign(const brel_font_description &other);

  void rebuild_glyphs();
  // Times the glyphs were built (a font rebuilds on every point-size change).
  int build_count() const { return build_count_; }

  // The glyph for code modulo 128, or null.
  const brel_bitmap *glyph(int code) const { return glyphs_[code & 0x7F].get(); }
  const brel_bitmap *glyph(char ch) const { return glyph((int)(unsigned char)ch); }
  // Advance of one code (modulo 128); 0 without a glyph.
  int char_width(int code) const {
    const brel_bitmap *g = glyph(code);
    return g ? g->width() : 0;
  }

  // Width: sum of the glyph widths; height: height of the last character that
  // has a glyph (0 when none has). A null text measures 0 by 0.
  void GetTextExtent(const char *text, int *width, int *height) const;
  void GetTextExtent(std::string_view text, int *width, int *height) const;

 private:
  brel_font_description description_;
  brel_glyph_source *source_;
  std::unique_ptr<brel_bitmap> glyphs_[glyph_slots];
  int build_count_ = 0;
};

// Reads a saved font description with the default glyph source; 1 on success.
int brel_font_read_description(const std::string &text, brel_font_description &font);
std::string brel_font_write_description(const brel_font_description &font);
