// The frame's own picture where no panel covers it: the background pattern,
// the logo and the web site's name, and the click on the logo.
#include <wx/dcclient.h>

#include "app/brel_mw.h"
#include "app/brel_mw_link.h"
#include "config/themes.h"
#include "draw/brel_bitmap_wx.h"
#include "draw/brel_font.h"
#include "net/server_settings.h"
#include "support/debug_log.h"

namespace {
// Created at the first paint and kept for the life of the program.
const brel_font &caption_font() {
  static brel_font font(9, brel_font_family_teletype, brel_font_style_normal, brel_font_weight_normal, true);
  return font;
}

// The host comes from the server settings, so the logo click follows the same setting as the
// caption that OnPaint draws.
std::string web_site_root() { return std::string("http://") + web_site_host() + "/"; }
}  // namespace

// A repaint is requested only when rebuild() reports a new picture. Refresh(false) skips erasing,
// because OnPaint covers the whole client area with one bitmap and an erase first would only
// flicker.
void brel_mw::rebuild_background(bool force) {
  int width = 0, height = 0;
  GetClientSize(&width, &height);
  const background_colors colors{background_theme_a(), background_theme_b(), background_theme_c()};
  if (background_.rebuild(width, height, settings_.theme_bg_setting, settings_.current_background_theme, colors, force))
    Refresh(false);
}

void brel_mw::OnPaint(wxPaintEvent &) {
  // The paint DC has to exist before any early return: on Windows, a paint handler that creates
  // none leaves the region invalid, and paint events keep arriving.
  wxPaintDC dc(this);
  if (!background_.bitmap()) {
    if (get_debug_level() > 1) debug_print("Error in brel_mw::repaint_handler() - no background image?\n");
    return;
  }
  // The logo's width doubles as the mark that it has been drawn, so later paints reuse the
  // picture.
  if (logo_.width() != logo_width) draw_logo(logo_);
  int width = 0, height = 0;
  GetClientSize(&width, &height);
  // A minimised frame can have an empty client area; stop before a bitmap of that size is made.
  if (width <= 0 || height <= 0) return;
  if (frame_picture_.width() != width || frame_picture_.height() != height) frame_picture_ = brel_bitmap(width, height);
  // The rectangle is kept for OnMouse, which tests clicks against the place where the logo was
  // last painted.
  logo_rect_ = paint_mw_background(frame_picture_, background_.bitmap(), logo_, caption_font(), web_site_host(),
                                   settings_.current_layout);
  brel_bitmap_copy_to_wx(frame_picture_, frame_shown_);
  dc.DrawBitmap(frame_shown_, 0, 0);
}

void brel_mw::OnMouse(wxMouseEvent &event) {
  // Skipping first lets the default handling see the click as well, whichever return is taken
  // below.
  event.Skip();
  if (!logo_click(logo_rect_, event.LeftDown(), event.GetX(), event.GetY())) return;
  if (!open_browser((web_site_root() + "?sk").c_str())) return;
  begin_client_message();
  message_sink_->add_text("\nOpening the main Vellmoor web page in your browser...");
  message_sink_->add_text("\n");
  message_sink_->redraw();
}
