/*
 * Gives a child window a back buffer that derived classes draw into through render(). Sizing goes
 * through set_client_size() or set_geometry(), which resize the buffer first, then the window, and
 * then call layout_changed(). A paint event renders into the buffer, converts it to a wx bitmap
 * and draws that in one go. The time of the latest paint is shared by all windows of this class.
 */
#include "text/brel_embedded_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <wx/dcclient.h>

#include "support/debug_log.h"
#include "draw/brel_bitmap_wx.h"

wxBEGIN_EVENT_TABLE(brel_embedded_window, wxWindow)
  EVT_PAINT(brel_embedded_window::OnPaint)
  EVT_ERASE_BACKGROUND(brel_embedded_window::OnEraseBackground)
wxEND_EVENT_TABLE()

brel_embedded_window::brel_embedded_window(wxWindow *parent, wxWindowID id, const wxPoint &position,
                                           const wxSize &size, long style, const wxString &name)
    : wxWindow(parent, id, position, size, style | wxFULL_REPAINT_ON_RESIZE, name),
      back_buffer_(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1)) {
  // Tells wxWidgets that the paint handler covers the whole window, so no background is cleared
  // before it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

// A derived window that starts an animation must override this; the base version only logs and
// returns false.
bool brel_embedded_window::animation_callback(int) {
  if (get_debug_level() > 0)
    debug_print("Error in brel_embedded_window::animation_callback(), this handler should never be called.\n");
  return false;
}

// Returns whether the buffer was resized. Sizes below 1 become 1, so the buffer is never empty.
bool brel_embedded_window::size_back_buffer(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w == back_buffer_.width() && h == back_buffer_.height()) return false;
  back_buffer_.resize(w, h);
  return true;
}

void brel_embedded_window::set_client_size(int w, int h) {
  const bool recreated = size_back_buffer(w, h);
  // Uses the buffer's size, not the arguments, so window and buffer agree even after a size was
  // raised to 1.
  SetClientSize(back_buffer_.width(), back_buffer_.height());
  layout_changed(recreated);
}

void brel_embedded_window::set_geometry(int x, int y, int w, int h) {
  const bool recreated = size_back_buffer(w, h);
  SetSize(x, y, back_buffer_.width(), back_buffer_.height());
  layout_changed(recreated);
}

// Passes true although the buffer is unchanged, so that derived classes redo their whole layout.
void brel_embedded_window::force_relayout() { layout_changed(true); }

namespace {

long long monotonic_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Zero until the first paint, so the time since the last paint is then simply the clock's own
// reading.
long long last_paint_ms = 0;

// With SKIFF_PAINT_TRACE set, every paint is written to stderr with the
// monotonic clock's time, so a flood measurement can find gaps in repainting.
bool paint_trace_enabled() {
  // The environment is read once, on the first paint; changing the variable later has no effect.
  static const bool enabled = getenv("SKIFF_PAINT_TRACE") != nullptr;
  return enabled;
}

void trace_paint(const wxString &name) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  fprintf(stderr, "paint %lld.%06ld %s\n", (long long)now.tv_sec, now.tv_nsec / 1000, name.utf8_str().data());
}

}  // namespace

long long brel_embedded_window::milliseconds_since_last_paint() { return monotonic_milliseconds() - last_paint_ms; }

void brel_embedded_window::OnPaint(wxPaintEvent &) {
  if (paint_trace_enabled()) trace_paint(GetName());
  // Noted before the visibility check, so a paint event for a hidden window counts as well.
  last_paint_ms = monotonic_milliseconds();
  // Created even if nothing gets drawn: on some platforms a paint event handled without a
  // wxPaintDC is sent again and again.
  wxPaintDC dc(this);
  if (!IsShown()) return;
  render(back_buffer_);
  brel_bitmap_copy_to_wx(back_buffer_, screen_bitmap_);
  if (screen_bitmap_.IsOk()) dc.DrawBitmap(screen_bitmap_, 0, 0, false);
}

// Every pixel is painted from the back buffer; erasing first would only flicker.
void brel_embedded_window::OnEraseBackground(wxEraseEvent &) {}
