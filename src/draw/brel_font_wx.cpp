/*
 * Translates font descriptions to and from wxFont and renders single characters with the wxWidgets
 * text renderer. select_font stores the converted font and sets it on a long-lived measuring
 * context; measure_char uses that context, while draw_char paints into a temporary bitmap with the
 * same stored font. The selection therefore has to come first. Description strings are the
 * toolkit's native ones, passed through as UTF-8.
 */
#include "draw/brel_font_wx.h"

#include <algorithm>

#include <wx/image.h>

#include "support/debug_log.h"
#include "draw/brel_bitmap.h"

namespace {

// Unlisted values become the default family, here and in the reverse mapping.
wxFontFamily to_wx_family(brel_font_family family) {
  switch (family) {
    case brel_font_family_decorative: return wxFONTFAMILY_DECORATIVE;
    case brel_font_family_roman: return wxFONTFAMILY_ROMAN;
    case brel_font_family_script: return wxFONTFAMILY_SCRIPT;
    case brel_font_family_swiss: return wxFONTFAMILY_SWISS;
    case brel_font_family_modern: return wxFONTFAMILY_MODERN;
    case brel_font_family_teletype: return wxFONTFAMILY_TELETYPE;
    default: return wxFONTFAMILY_DEFAULT;
  }
}

brel_font_family from_wx_family(wxFontFamily family) {
  switch (family) {
    case wxFONTFAMILY_DECORATIVE: return brel_font_family_decorative;
    case wxFONTFAMILY_ROMAN: return brel_font_family_roman;
    case wxFONTFAMILY_SCRIPT: return brel_font_family_script;
    case wxFONTFAMILY_SWISS: return brel_font_family_swiss;
    case wxFONTFAMILY_MODERN: return brel_font_family_modern;
    case wxFONTFAMILY_TELETYPE: return brel_font_family_teletype;
    default: return brel_font_family_default;
  }
}

wxFontStyle to_wx_style(brel_font_style style) {
  return style == brel_font_style_italic ? wxFONTSTYLE_ITALIC
         : style == brel_font_style_slant ? wxFONTSTYLE_SLANT
                                          : wxFONTSTYLE_NORMAL;
}

wxFontWeight to_wx_weight(brel_font_weight weight) {
  return weight == brel_font_weight_bold ? wxFONTWEIGHT_BOLD
         : weight == brel_font_weight_light ? wxFONTWEIGHT_LIGHT
                                            : wxFONTWEIGHT_NORMAL;
}

}  // namespace

// Tries the native string first and falls back to the plain fields when it is empty or the toolkit
// rejects it. While a native string is accepted, family, style, weight, underline and face name
// are not consulted.
wxFont brel_font_to_wx(const brel_font_description &font) {
  // A native description carries what the plain fields cannot; the size
  // always comes from the description's point size.
  if (!font.native.empty()) {
    wxFont native;
    if (native.SetNativeFontInfo(wxString::FromUTF8(font.native.c_str())) && native.IsOk()) {
      native.SetPointSize(font.point_size);
      return native;
    }
  }
  wxFontInfo info(font.point_size);
  info.Family(to_wx_family(font.family)).Style(to_wx_style(font.style)).Weight(to_wx_weight(font.weight));
  info.Underlined(font.underline);
  // Left unset when empty, so the toolkit picks a face from the family.
  if (!font.face_name.empty()) info.FaceName(wxString::FromUTF8(font.face_name.c_str()));
  return wxFont(info);
}

brel_font_description brel_font_description_from_wx(const wxFont &font) {
  brel_font_description d;
  d.point_size = font.GetPointSize();
  d.family = from_wx_family(font.GetFamily());
  d.style = font.GetStyle() == wxFONTSTYLE_ITALIC  ? brel_font_style_italic
            : font.GetStyle() == wxFONTSTYLE_SLANT ? brel_font_style_slant
                                                   : brel_font_style_normal;
  // Compares by order because toolkit weights are finer than the three kept here: heavier than
  // bold counts as bold, thinner than light as light, and semibold becomes normal. The native
  // string below still holds the exact weight.
  d.weight = font.GetWeight() >= wxFONTWEIGHT_BOLD  ? brel_font_weight_bold
             : font.GetWeight() <= wxFONTWEIGHT_LIGHT ? brel_font_weight_light
                                                      : brel_font_weight_normal;
  d.underline = font.GetUnderlined();
  d.face_name = font.GetFaceName().utf8_string();
  d.native = font.GetNativeFontInfoDesc().utf8_string();
  return d;
}

int brel_glyph_source_wx::select_font(const brel_font_description &font) {
  font_ = brel_font_to_wx(font);
  // The context is made on first use and then kept. It needs a bitmap selected into it, and one
  // pixel is enough because it only measures. This runs before the validity check since the
  // fallback path sets a font on it too.
  if (!measure_dc_) {
    measure_bitmap_ = wxBitmap(1, 1, 24);
    measure_dc_ = std::make_unique<wxMemoryDC>(measure_bitmap_);
  }
  if (!font_.IsOk()) {
    if (get_debug_level() > 1) debug_print("Error in brel_glyph_source_wx::select_font(), font not available.\n");
    // Keeps the requested size and family but drops the face and other attributes. A size of zero
    // or less becomes 9, so a request for -3 yields a 9 point font.
    font_ = wxFont(wxFontInfo(font.point_size > 0 ? font.point_size : 9).Family(to_wx_family(font.family)));
    measure_dc_->SetFont(font_);
    return 0;
  }
  measure_dc_->SetFont(font_);
  return 1;
}

void brel_glyph_source_wx::measure_char(char ch, int *width, int *height) {
  wxCoord w = 0, h = 0;
  // Without a context, before the first select_font, the size stays 0 by 0. Going through unsigned
  // char keeps codes above 127 from turning negative where char is signed.
  if (measure_dc_) measure_dc_->GetTextExtent(wxString((wxUniChar)(unsigned char)ch), &w, &h);
  *width = w;
  *height = h;
}

// Paints into a toolkit bitmap of the glyph's size, then copies the pixels over. Smoothed edges
// arrive as intermediate values, which is how the glyph gets partial coverage.
void brel_glyph_source_wx::draw_char(char ch, brel_bitmap &glyph) {
  wxBitmap picture(glyph.width(), glyph.height(), 24);
  {
    // The inner block ends this context's life before ConvertToImage, so the bitmap is no longer
    // selected for drawing when it is read.
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(font_);
    dc.SetTextForeground(*wxWHITE);
    dc.SetTextBackground(*wxBLACK);
    dc.DrawText(wxString((wxUniChar)(unsigned char)ch), 0, 0);
  }
  wxImage image = picture.ConvertToImage();
  // The glyph keeps its cleared background if the conversion fails.
  if (!image.IsOk()) return;
  const unsigned char *rgb = image.GetData();
  // Bounds the copy by both sizes, so neither buffer is overrun if the image differs from the
  // glyph.
  int w = std::min(image.GetWidth(), glyph.width()), h = std::min(image.GetHeight(), glyph.height());
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Image data is packed RGB without row padding: in a 6-wide image, (2, 1) starts at byte (1
      // * 6 + 2) * 3 = 24.
      const unsigned char *p = rgb + ((size_t)y * image.GetWidth() + x) * 3;
      glyph.SetPixelRGB(x, y, p[0], p[1], p[2]);
    }
}

int brel_glyph_source_wx::read_description(const std::string &text, brel_font_description &font) {
  if (text.empty()) return 0;
  wxFont f;
  // Returns before font is touched, so a failed read leaves the caller's description as it was.
  if (!f.SetNativeFontInfo(wxString::FromUTF8(text.c_str())) || !f.IsOk()) return 0;
  font = brel_font_description_from_wx(f);
  return 1;
}

std::string brel_glyph_source_wx::write_description(const brel_font_description &font) {
  return brel_font_to_wx(font).GetNativeFontInfoDesc().utf8_string();
}
