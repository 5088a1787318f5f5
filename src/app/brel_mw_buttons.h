// The main window's buttons: the direction, hint and function-key panels and
// the popup manager, attached to their records and to the connection's
// events, placed by the layout, and served by the main window as their host.
#pragma once

#include <memory>

#include "app/panel_layout.h"
#include "panels/brel_button_host.h"

class brel_mw;
class brel_game_session;
class brel_direction_buttons;
class brel_hint_buttons;
class brel_fkey_manager;
class brel_popup_manager;

class brel_mw_buttons : public brel_button_host {
 public:
  brel_mw_buttons(brel_mw &window, brel_game_session &session);
  ~brel_mw_buttons() override;

  brel_direction_buttons &direction_buttons() { return *direction_; }
  brel_hint_buttons &hint_buttons() { return *hints_; }
  brel_fkey_manager &fkey_buttons() { return *fkeys_; }
  brel_popup_manager &popups() { return *popups_; }

  // Once, after the panels exist: the direction buttons get their labels.
  void label_buttons();
  void preferred_sizes(panel_preferred_sizes &sizes) const;
  void place(const panel_layout &layout);
  void theme_changed();
  void fonts_changed();
  // The connection opened: empty hint buttons. It closed: disabled directions,
  // disarmed function keys, Connect and Quit, and no popups.
  void connected();
  void disconnected();
  // Menu ids of the Popups menu; true when the id was one of them.
  bool menu_command(int id);

  // --- brel_button_host ---
  void send_command(const char *text, bool echo, command_origin origin) override;
  int login_state() override;
  void return_focus_after_click(wxWindow *clicked) override;
  void play_click() override;
  void screen_size(int &width, int &height) override;
  void decorate_frame(wxFrame *frame) override;
  void add_popup_menu_item(int index, const char *label) override;
  void check_popup_menu_item(int index, bool checked) override;
  void reset_popup_menu() override;
  void set_output_display(brel_ansi_display *display) override;

 private:
  void attach_records(brel_game_session &session);

  brel_mw &window_;
  std::unique_ptr<brel_direction_buttons> direction_;
  std::unique_ptr<brel_hint_buttons> hints_;
  std::unique_ptr<brel_fkey_manager> fkeys_;
  std::unique_ptr<brel_popup_manager> popups_;
};
