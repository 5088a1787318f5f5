/*
 * Ties a popup's floating frame to its toggle button through two raw pointers, the button's target
 * and the frame's controller. Whichever of the two is destroyed first clears the other's pointer,
 * so neither is left pointing at a dead object. A click on the button and a close of the frame
 * both end in the manager, which opens or closes the popup. Ctrl+F in the frame starts a search
 * with the popup's display as the last pressed one.
 */
#include "panels/brel_popup_window.h"

#include <algorithm>

#include "panels/brel_popup_manager.h"
#include "support/debug_log.h"
#include "text/brel_focus_home.h"

namespace {
constexpr size_t popup_label_limit = 399;
constexpr long popup_frame_style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                                   wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT;
}  // namespace

brel_popup_display::brel_popup_display(wxWindow *parent, const wxString &name)
    : brel_ansi_display(parent, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), name) {
  border_ = false;
  set_no_lock(true);
  text_control()->set_top_anchored(true);
}

brel_popup_button::brel_popup_button(wxWindow *parent, brel_button_host &host, brel_popup_manager &manager,
                                     const std::string &name)
    : brel_button(parent, wxID_ANY, host), manager_(manager), name_(name.substr(0, popup_label_limit)) {
  set_toggle_mode(true);
  set_label(name_.c_str());
}

brel_popup_button::~brel_popup_button() {
  if (target_) {
    // Destroy() can delete a frame later, from the idle loop, when this button is already gone.
    // With the controller cleared first, the frame's destructor finds no button to call.
    target_->set_controller(nullptr);
    target_->Destroy();
  }
}

void brel_popup_button::clicked() {
  // The press flipped the state already: put it back so toggling sees the popup as it was.
  set_image_state(is_open() ? IMAGE_STATE_NORMAL : IMAGE_STATE_PRESSED);
  manager_.toggle_state(this);
}

wxBEGIN_EVENT_TABLE(brel_popup_window, wxFrame)
  EVT_SIZE(brel_popup_window::OnSize)
  EVT_CLOSE(brel_popup_window::OnClose)
  EVT_CHAR_HOOK(brel_popup_window::on_char_hook)
wxEND_EVENT_TABLE()

brel_popup_window::brel_popup_window(wxWindow *parent, const wxString &title, const std::string &name)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, popup_frame_style,
              wxString::FromUTF8("popup window " + name)) {
  display_ = new brel_popup_display(this, wxString::FromUTF8("popup window " + name + " display"));
}

brel_popup_window::~brel_popup_window() {
  // Destroyed with the main window before its button: the button must not destroy it again.
  if (controller_) controller_->set_target(nullptr);
}

void brel_popup_window::OnSize(wxSizeEvent &) {
  int w = 0, h = 0;
  GetClientSize(&w, &h);
  // A client area lower than 24 pixels still gives the display 24: 300 by 10 yields 300 by 24,
  // with the bottom cut off.
  display_->set_geometry(0, 0, w, std::max(h, 24));
}

void brel_popup_window::on_char_hook(wxKeyEvent &event) {
  const int code = event.GetKeyCode();
  if (!event.ControlDown() || (code != 'F' && code != 'f')) {
    // Without Skip() the hook would swallow the key before the focused control sees it.
    event.Skip();
    return;
  }
  set_last_pressed_display(display_);
  request_find();
}

void brel_popup_window::OnClose(wxCloseEvent &event) {
  // The frame is only hidden: its button owns it and the server keeps filling it.
  if (event.CanVeto()) event.Veto();
  if (!controller_) {
    if (get_debug_level() > 1) debug_print("Error in brel_popup_window::close_handler(), no controller?\n");
    Hide();
    return;
  }
  controller_->manager().close_popup(controller_);
}
