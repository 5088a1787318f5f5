// The toolkit's glyph source: each character is drawn white on black with the
// toolkit's own text renderer into a memory device context, once per size.
#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include "draw/brel_glyph_source.h"

class brel_glyph_source_wx : public brel_glyph_source {
 public:
  int select_font(const brel_font_description &font) override;
  void measure_char(char ch, int *width, int *height) override;
  void draw_char(char ch, brel_bitmap &glyph) override;
  // Native font description strings of the toolkit.
  int read_description(const std::string &text, brel_font_description &font) override;
  std::string write_description(const brel_font_description &font) override;

 private:
  wxFont font_;
  wxBitmap measure_bitmap_;
  std::unique_ptr<wxMemoryDC> measure_dc_;
};

// Conversions between the toolkit's fonts and glyph font descriptions.
wxFont brel_font_to_wx(const brel_font_description &font);
brel_font_description brel_font_description_from_wx(const wxFont &font);
