// A server-defined popup: a small floating frame filled by its own text
// display, opened and closed through its toggle button in the popup panel.
#pragma once

#include <string>
#include <wx/frame.h>

#include "panels/brel_button.h"
#include "text/brel_ansi_display.h"

class brel_popup_window;
class brel_popup_manager;

// The popup's text display: no border, never locks, newest text anchored at the top.
class brel_popup_display : public brel_ansi_display {
 public:
  brel_popup_display(wxWindow *parent, const wxString &name);
};

// The toggle button of one popup. It owns the popup's frame.
class brel_popup_button : public brel_button {
 public:
  brel_popup_button(wxWindow *parent, brel_button_host &host, brel_popup_manager &manager, const std::string &name);
  ~brel_popup_button() override;

  const std::string &name() const { return name_; }
  brel_popup_window *target() const { return target_; }
  void set_target(brel_popup_window *target) { target_ = target; }
  bool menu_only() const { return menu_only_; }
  void set_menu_only(bool menu_only) { menu_only_ = menu_only; }
  // The index of its item in the Popups menu, -1 without one.
  int menu_index() const { return menu_index_; }
  void set_menu_index(int index) { menu_index_ = index; }
  bool is_open() const { return image_state() == IMAGE_STATE_PRESSED; }
  brel_popup_manager &manager() { return manager_; }

 protected:
  // The toggle already flipped the look; the manager opens or closes the popup.
  void clicked() override;

 private:
  brel_popup_manager &manager_;
  std::string name_;
  brel_popup_window *target_ = nullptr;
  bool menu_only_ = false;
  int menu_index_ = -1;
};

class brel_popup_window : public wxFrame {
 public:
  brel_popup_window(wxWindow *parent, const wxString &title, const std::string &name);
  ~brel_popup_window() override;

  brel_popup_display *display() const { return display_; }
  brel_popup_button *controller() const { return controller_; }
  void set_controller(brel_popup_button *controller) { controller_ = controller; }
  const std::string &command() const { return command_; }
  void set_command(const std::string &command) { command_ = command; }

 private:
  void OnSize(wxSizeEvent &event);
  void OnClose(wxCloseEvent &event);
  // Ctrl+F searches this popup's text.
  void on_char_hook(wxKeyEvent &event);

  brel_popup_display *display_;
  brel_popup_button *controller_ = nullptr;
  std::string command_;

  wxDECLARE_EVENT_TABLE();
};
