#include "text/brel_textctrl.h"

#include "app/brel_mw.h"
#include "config/program_fonts.h"
#include "config/sconfig.h"

wxBEGIN_EVENT_TABLE(brel_textctrl, brel_embedded_window)
  EVT_SET_FOCUS(brel_textctrl::OnSetFocus)
wxEND_EVENT_TABLE()

brel_textctrl::brel_textctrl(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                             long style)
    : brel_embedded_window(parent, id, position, size, style, "brel_textctrl") {
  model_.set_refresh_handler([this] { refresh(); });
  model_.set_client_size(back_buffer().width(), back_buffer().height());
  set_text_font(get_main_font());
}

void brel_textctrl::set_text_font(const brel_font *font) {
  model_.set_compact_mode(SConfig::instance().get_compact_mode() != 0);
  model_.set_text_font(font);
}

void brel_textctrl::layout_changed(bool) {
  model_.set_client_size(back_buffer().width(), back_buffer().height());
  refresh();
}

// The colour flash and drag scrolling run here; until one is started there is
// nothing to step.
bool brel_textctrl::animation_callback(int elapsed_ms) {
  animation().advance(elapsed_ms);
  if (animation().changed()) refresh();
  return animation().active();
}

void brel_textctrl::OnSetFocus(wxFocusEvent &) { transfer_focus_main(this); }
