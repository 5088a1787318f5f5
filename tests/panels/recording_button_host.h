// A button host that records what the buttons and popups ask of the main window.
#pragma once

#include <string>
#include <vector>

#include "panels/brel_button_host.h"

// One recorded send_command call. The text is an owned copy, and the defaulted comparison lets a
// test compare whole entries.
struct sent_command {
  std::string text;
  bool echo;
  command_origin origin;
  bool operator==(const sent_command &) const = default;
};

// Tests set login and the screen size beforehand and read the other fields afterwards.
class recording_button_host : public brel_button_host {
 public:
  void send_command(const char *text, bool echo, command_origin origin) override {
    // A std::string cannot be built from null, so null is stored as "" and looks the same as an
    // empty command.
    sent.push_back({text ? text : "", echo, origin});
  }
  int login_state() override { return login; }
  void return_focus_after_click(wxWindow *clicked) override { focus_returns++; }
  void play_click() override { clicks++; }
  void screen_size(int &width, int &height) override {
    width = screen_width;
    height = screen_height;
  }
  void decorate_frame(wxFrame *) override { decorated++; }
  // The index is dropped; labels are kept in the order of the calls.
  void add_popup_menu_item(int index, const char *label) override { menu.push_back(label); }
  void check_popup_menu_item(int index, bool checked) override { checks.push_back({index, checked}); }
  // Clears the labels only: checks keeps its entries across menus.
  void reset_popup_menu() override {
    menu.clear();
    menu_resets++;
  }
  void set_output_display(brel_ansi_display *display) override { output = display; }

  std::vector<sent_command> sent;
  int login = 0;
  int focus_returns = 0;
  int clicks = 0;
  int screen_width = 1600, screen_height = 1200;
  int decorated = 0;
  std::vector<std::string> menu;
  std::vector<std::pair<int, bool>> checks;
  int menu_resets = 0;
  brel_ansi_display *output = nullptr;
};
