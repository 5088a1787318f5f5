#include "app/brel_app.h"

#include <cstdlib>
#include <wx/frame.h>

#include "app/debug_log.h"
#include "app/startup.h"

bool brel_app::OnInit() {
  brel_client_set_autoopen_debug_logfile_name("vellmoor_skiff.txt");
  if (get_debug_level() > 1) debug_print("--------------------------- BOOT START --------------------------\n");
  if (!brel_client_set_up_config_directory("Vellmoor")) {
    if (get_debug_level() > 0) debug_print("Boot failed, unable to get at system config directory.\n");
    exit(1);
  }
  brel_seed_program_random();
  brel_read_command_line(argc, argv);
  wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "Vellmoor", wxDefaultPosition, wxSize(984, 728));
  frame->Show(true);
  SetTopWindow(frame);
  return true;
}

int brel_app::OnExit() {
  if (get_debug_level() > 1) debug_print("--------------------------- PROGRAM EXIT --------------------------\n");
  return 0;
}
