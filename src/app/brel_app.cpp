/*
 * Boots the client in one pass through OnInit(), where later steps use what earlier ones set up.
 * Logging, SSL and the configuration directory come first, and failure of either of the last two
 * ends the process. Fonts, stored settings and the command line follow, then themes and colours,
 * and only then the main window. The screen size is measured from that window once it is shown.
 */
#include "app/brel_app.h"

#include <cstdlib>
#include <wx/display.h>
#include <wx/image.h>

#include "app/brel_mw.h"
#include "support/config_directory.h"
#include "support/debug_log.h"
#include "app/startup.h"
#include "draw/brel_font_wx.h"
#include "config/program_fonts.h"
#include "config/sconfig.h"
#include "config/system_config.h"
#include "config/themes.h"
#include "config/wx_settings_store.h"
#include "net/brel_ssl_context.h"
#include "text/ansi_color_schemes.h"
#include "updater/brel_soundpack_updater.h"

namespace {

// The size of the display that holds the window (the first display when the
// window is on none).
screen_size measure_display(wxWindow *window) {
  int index = wxDisplay::GetFromWindow(window);
  if (index == wxNOT_FOUND) index = 0;
  int width = 0, height = 0;
  // With no display at all, index 0 fails this test too, and brel_accept_screen_size() receives 0
  // by 0.
  if (index >= 0 && (unsigned)index < wxDisplay::GetCount()) {
    const wxRect geometry = wxDisplay((unsigned)index).GetGeometry();
    width = geometry.GetWidth();
    height = geometry.GetHeight();
  }
  return brel_accept_screen_size(width, height);
}

}  // namespace

bool brel_app::OnInit() {
  // The windows' class is the display name: "Skiff", as in skiff.desktop, so the
  // desktop groups them under that entry whatever the executable is called.
  SetAppName("skiff");
  SetAppDisplayName("Skiff");
  brel_client_set_autoopen_debug_logfile_name("vellmoor_skiff.txt");
  if (get_debug_level() > 1) debug_print("--------------------------- BOOT START --------------------------\n");
  if (!init_ssl()) {
    if (get_debug_level() > 0) debug_print("Boot failed, SSL startup is broken.\n");
    // exit() ends the process at once with status 1, so OnExit() does not run.
    exit(1);
  }
  if (!brel_client_set_up_config_directory("Vellmoor")) {
    if (get_debug_level() > 0) debug_print("Boot failed, unable to get at system config directory.\n");
    exit(1);
  }
  brel_seed_program_random();
  build_themes();
  wxImage::AddHandler(new wxPNGHandler);
  // Static, so the address registered on the next line stays valid after OnInit() returns.
  static brel_glyph_source_wx toolkit_glyphs;
  brel_set_default_glyph_source(&toolkit_glyphs);
  create_program_fonts();
  // New character configs start with the fonts in force.
  SConfig::instance().set_fonts_in_force(brel_font_write_description(get_main_font()->description()).c_str(),
                                         get_main_font()->point_size(),
                                         brel_font_write_description(get_button_font()->description()).c_str(),
                                         get_button_font()->point_size());
  install_wx_settings_store();
  load_system_config();
  brel_read_command_line(argc, argv);
  SConfig &config = SConfig::instance();
  // The theme and colour choices are read from SConfig, so these calls come after the
  // configuration is loaded and before the main window is built.
  switch_themes(config.get_current_theme(), config.get_current_background_theme());
  set_ansi_color_scheme(config.get_font_colors_setting());
  brel_mw *main_window = new brel_mw("Vellmoor", wxDefaultPosition, wxSize(984, 728));
  main_window->Show(true);
  SetTopWindow(main_window);
  set_screen_size(measure_display(main_window));
  brel_soundpack::start_updater();
  // Returning true lets wxWidgets enter its event loop; false would end the program.
  return true;
}

int brel_app::OnExit() {
  if (get_debug_level() > 1) debug_print("--------------------------- PROGRAM EXIT --------------------------\n");
  return 0;
}
