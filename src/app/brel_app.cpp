#include "app/brel_app.h"

#include <cstdlib>
#include <wx/display.h>

#include "app/brel_mw.h"
#include "app/debug_log.h"
#include "app/startup.h"

namespace {

// The size of the display that holds the window (the first display when the
// window is on none).
screen_size measure_display(wxWindow *window) {
  int index = wxDisplay::GetFromWindow(window);
  if (index == wxNOT_FOUND) index = 0;
  int width = 0, height = 0;
  if (index >= 0 && (unsigned)index < wxDisplay::GetCount()) {
    const wxRect geometry = wxDisplay((unsigned)index).GetGeometry();
    width = geometry.GetWidth();
    height = geometry.GetHeight();
  }
  return brel_accept_screen_size(width, height);
}

}  // namespace

bool brel_app::OnInit() {
  brel_client_set_autoopen_debug_logfile_name("vellmoor_skiff.txt");
  if (get_debug_level() > 1) debug_print("--------------------------- BOOT START --------------------------\n");
  if (!brel_client_set_up_config_directory("Vellmoor")) {
    if (get_debug_level() > 0) debug_print("Boot failed, unable to get at system config directory.\n");
    exit(1);
  }
  brel_seed_program_random();
  brel_read_command_line(argc, argv);
  brel_mw *main_window = new brel_mw("Vellmoor", wxDefaultPosition, wxSize(984, 728));
  main_window->Show(true);
  SetTopWindow(main_window);
  set_screen_size(measure_display(main_window));
  return true;
}

int brel_app::OnExit() {
  if (get_debug_level() > 1) debug_print("--------------------------- PROGRAM EXIT --------------------------\n");
  return 0;
}
