// The base of every panel the program draws itself: a child window with a
// back buffer that render() paints completely and OnPaint copies to the
// screen in one go, plus a place on the animation list.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include "support/animation.h"
#include "draw/brel_bitmap.h"

class brel_embedded_window : public wxWindow, public brel_animated {
 public:
  brel_embedded_window(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size,
                       long style = 0, const wxString &name = wxPanelNameStr);

  // The size or the back buffer changed; back_buffer_recreated says whether
  // the buffer is a new one.
  virtual void layout_changed(bool back_buffer_recreated) = 0;
  // Paints the whole window into bitmap (the back buffer).
  virtual void render(brel_bitmap &bitmap) = 0;
  bool animation_callback(int elapsed_ms) override;
  virtual void set_client_size(int w, int h);
  virtual void set_geometry(int x, int y, int w, int h);
  virtual void force_relayout();

  // Milliseconds since any of these windows last painted (large before the first paint).
  static long long milliseconds_since_last_paint();

  // Asks for a repaint without erasing.
  void refresh() { Refresh(false); }
  brel_bitmap &back_buffer() { return back_buffer_; }

 private:
  // Makes the buffer w x h (at least 1 x 1); true when it was recreated.
  bool size_back_buffer(int w, int h);
  void OnPaint(wxPaintEvent &event);
  void OnEraseBackground(wxEraseEvent &event);

  brel_bitmap back_buffer_;
  // The back buffer as the toolkit shows it, kept from paint to paint.
  wxBitmap screen_bitmap_;

  wxDECLARE_EVENT_TABLE();
};
