/*
 * Keeps the sky state in a model and paints from that model alone: update stores the new values,
 * takes the tooltip from them and asks for a repaint, which reaches render.
 */
#include "panels/brel_sky_bar.h"

#include "panels/brel_sky_bar_paint.h"
#include "support/brel_random.h"

brel_sky_bar::brel_sky_bar(wxWindow *parent)
    : brel_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(21, 19), wxBORDER_NONE, "sky bar"),
      model_(program_random()) {
  SetToolTip(sky_bar_initial_tooltip);
}

void brel_sky_bar::update(bool outdoors, bool sky_visible, bool overcast, int terrain, int minute) {
  model_.update(outdoors, sky_visible, overcast, terrain, minute);
  // Must follow the model's update, since the text is chosen from the new flags.
  SetToolTip(wxString::FromUTF8(model_.tooltip()));
  refresh();
}

void brel_sky_bar::layout_changed(bool) { refresh(); }

void brel_sky_bar::render(brel_bitmap &bitmap) { render_sky_bar(bitmap, model_); }
