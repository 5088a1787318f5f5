/*
 * Sends keyboard focus from a panel back to the registered home and remembers which display was
 * last pressed. The home pointer and the restore flag are shared by the whole process; the flag
 * stays up until clear_focus_restore_request takes it down.
 */
#include "text/brel_focus_home.h"

#include <wx/frame.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "text/brel_ansi_display.h"

#include "support/debug_log.h"

namespace {
// Not owned: it has to be replaced or set to null before the home is destroyed.
brel_focus_home *the_home = nullptr;
bool focus_restore_flag = false;
// A weak reference, so destroying the display turns it into null by itself.
wxWeakRef<brel_ansi_display> last_pressed;
}  // namespace

void request_find() {
  if (the_home) the_home->open_find();
}

void set_last_pressed_display(brel_ansi_display *display) { last_pressed = display; }
brel_ansi_display *last_pressed_display() { return last_pressed.get(); }

void set_focus_home(brel_focus_home *home) { the_home = home; }

bool focus_restore_requested() { return focus_restore_flag; }
void clear_focus_restore_request() { focus_restore_flag = false; }

int transfer_focus_main(wxWindow *window) {
  if (!window) {
    if (get_debug_level() > 1) debug_print("Error in transfer_focus_main() - null w?\n");
    return 0;
  }
  wxWindow *home = the_home ? the_home->focus_home_window() : nullptr;
  for (wxWindow *step = window; step; step = step->GetParent()) {
    // Tested before the float style, so a home that floats itself is still reached.
    if (home && step == home) {
      the_home->focus_input_line();
      focus_restore_flag = true;
      return 1;
    }
    // A frame floating over its parent keeps its own focus.
    if (step->GetWindowStyleFlag() & wxFRAME_FLOAT_ON_PARENT) return 0;
  }
  if (window->GetParent()) window->GetParent()->SetFocus();
  return 1;
}
