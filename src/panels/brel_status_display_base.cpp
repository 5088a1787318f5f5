/*
 * Supplies the status panels with their font and tooltip handling.
 */
#include "panels/brel_status_display_base.h"

#include "config/program_fonts.h"

brel_status_display_base::brel_status_display_base(wxWindow *parent, const wxString &name)
    : brel_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), wxBORDER_NONE, name) {}

// Looked up on each call, so the program's panel font replaces the fallback as soon as it exists.
const brel_font &brel_status_display_base::font() const {
  if (font_) return *font_;
  if (const brel_font *panel = get_panel_font()) return *panel;
  static const brel_font fallback(default_button_font_size + panel_font_size_increase, brel_font_family_teletype,
                                  brel_font_style_normal, brel_font_weight_normal);
  return fallback;
}

// Only the pointer is kept, so the font must outlive its use here; null returns to the panel font.
void brel_status_display_base::set_font(const brel_font *font) {
  font_ = font;
  force_relayout();
}

void brel_status_display_base::show_tooltip(const char *text) {
  const wxString wanted = wxString::FromUTF8(text ? text : "");
  if (wanted == GetToolTipText()) return;
  if (wanted.empty())
    UnsetToolTip();
  else
    SetToolTip(wanted);
}
