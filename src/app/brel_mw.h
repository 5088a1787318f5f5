// The main window: owns the panels, the menu bar and the three timers, lays the
// panels out and runs the client from its 20 ms tick.
#pragma once

#include <memory>
#include <string>
#include <wx/bitmap.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "app/brel_frame.h"
#include "app/brel_mw_panels.h"
#include "app/client_messages.h"
#include "app/mw_background.h"
#include "app/mw_settings.h"
#include "app/panel_layout.h"
#include "app/startup.h"
#include "input/command_origin.h"
#include "text/brel_focus_home.h"
#include "net/brel_game_connection.h"
#include "support/file_replacement.h"

class brel_menu_bar;
class brel_main_window;
class brel_input_window;
class brel_line_edit;
class brel_mw_link;
class brel_game_session;
class brel_ansi_display;
class brel_embedded_window;
class brel_mw_automap;
class brel_mw_config_listener;
class brel_session_dialog;
struct leave_decision;
class brel_mw_buttons;
class brel_mw_commands;
class brel_mw_channels;

enum : int {
  brel_tick_timer_id = 112,
  brel_ping_timer_id = 113,
  brel_save_timer_id = 114,
};
constexpr int brel_tick_ms = 20;
constexpr int brel_ping_ms = 15000;
constexpr int brel_save_ms = 300000;


class brel_mw : public brel_frame {
 public:
  brel_mw(const wxString &title, const wxPoint &position, const wxSize &size);
  ~brel_mw() override;

  // The one main window of the process (null before construction and after destruction).
  static brel_mw *main_window();
  // Set as the last step of construction; the tick and resize handlers wait for it.
  static bool construction_finished();

  // --- The tick (brel_mw.cpp) ---
  void OnTimer(wxTimerEvent &event);
  // One 20 ms tick, in the fixed order: focus, socket, animations, status report,
  // client messages, URL, exit countdown.
  void tick();
  // The game connection's share of the tick: connect, read and parse, write.
  void socket_handler();
  wxTimer &tick_timer() { return tick_timer_; }
  wxTimer &ping_timer() { return ping_timer_; }
  wxTimer &save_timer() { return save_timer_; }

  // --- Layout (brel_mw_layout.cpp) ---
  void layout_panels();
  void OnResize(wxSizeEvent &event);
  const panel_layout &last_layout() const { return last_layout_; }
  const client_size_record &recorded_client_size() const { return client_size_; }

  // --- Services (brel_mw_services.cpp) ---
  void begin_client_message();
  void queue_client_message(const char *text);
  void open_url(const char *url);
  // Opens an http or https address at once; 1 on success, 0 (and an apology
  // among the client messages) otherwise.
  int open_browser(const char *url);
  void apply_main_font();
  void apply_panel_fonts();
  void apply_theme(bool rebuild_background);
  // Redraws the background pattern when the window outgrew it, the style or
  // the colours changed, or when forced (brel_mw_background.cpp).
  void rebuild_background(bool force);
  const mw_background &background() const { return background_; }
  const logo_placement &logo_rect() const { return logo_rect_; }
  // The quit request: the orderly exit follows nine ticks later.
  void system_shutdown_handler();
  // Decides between a confirmation and a quit request (brel_mw_leave.cpp).
  void verify_program_exit();
  void verify_disconnect();
  void menu_file_save_and_quit();
  // Asks for a file and saves the main scrollback as HTML or plain text.
  void menu_file_save_logfile();
  // Saves the main scrollback to path and reports the outcome in it.
  void save_logfile(const char *path, bool html);
  // The server's display command (a `config` record's payload).
  void config_cmd_process(const char *payload);
  // Bigger Font (step 1) and Smaller Font (step -1), within their bounds.
  void step_main_font(int step);
  // The command processor's entry for lines the client sends on its own.
  void send_command(const char *text, bool echo, command_origin origin = command_origin::player);
  void send_ping();
  // The place client messages are printed (the main scrollback once it exists).
  void set_message_sink(client_message_sink *sink) { message_sink_ = sink ? sink : &message_log_; }
  const client_message_log &message_log() const { return message_log_; }

  // --- State shared with the game connection and the configuration store ---
  mw_settings &settings() { return settings_; }
  // Re-reads the settings from the configuration store once it holds a current
  // character config; until then the window keeps its own defaults.
  void refresh_settings();
  int login_state() const;
  void set_login_state(int state);
  // A reported setting changed (or a login happened): report on the next tick.
  void request_status_report();
  bool status_report_requested() const;
  const std::string &last_sent_command() const { return last_sent_command_; }
  const brel_exit_countdown &exit_countdown() const { return exit_countdown_; }
  brel_menu_bar *menu_bar() const { return menu_bar_; }
  // The input line takes the keyboard focus (when it exists).
  void focus_input_line();
  // The find field over the display the player last pressed in (else the main
  // scrollback); sending a line forgets that display.
  void open_find();
  void set_input_line(wxWindow *input_line) { input_line_ = input_line; }

  // --- Panels and the game link ---
  brel_main_window *main_display() const { return main_display_; }
  brel_input_window *input_window() const { return input_window_; }
  brel_line_edit *line_edit() const;
  const brel_mw_panels &panels() const { return panels_; }
  // Both status panels back to their empty state (the connection was lost).
  void reset_status_panels();
  brel_mw_link &link() { return *link_; }
  // The game session: connection, parser, records and login state.
  brel_game_session &session() { return *session_; }
  // The automap and its floating frame (null before create_panels).
  brel_mw_automap *automap() const { return automap_.get(); }
  // The display that receives game text while no channel diversion is on.
  brel_ansi_display *current_output_display() const;
  void set_output_to_main() { output_display_ = nullptr; }
  // A popup's display takes the game text (null: the main scrollback).
  void set_output_display(brel_ansi_display *display) { output_display_ = display; }
  // The button panels and popups (null before create_panels).
  brel_mw_buttons *buttons() const { return buttons_.get(); }
  // The channel window and the group display (null before create_panels).
  brel_mw_channels *channels() const { return channels_.get(); }

 private:
  void OnPingTimer(wxTimerEvent &event);
  void OnSaveTimer(wxTimerEvent &event);
  void OnClose(wxCloseEvent &event);
  void OnSetFocus(wxFocusEvent &event);
  void OnPaint(wxPaintEvent &event);
  void OnEraseBackground(wxEraseEvent &event);
  void OnMenuCommand(wxCommandEvent &event);
  void OnMouse(wxMouseEvent &event);

  // Creates the panels and attaches them to their records (brel_mw_panels.cpp).
  void create_panels();
  // The confirmations before leaving, created hidden with the window (brel_mw_leave.cpp).
  void create_session_dialogs();
  void run_leave_decision(const leave_decision &decision);
  void create_status_panels();
  void run_exit_countdown();
  void send_status_report_if_due();
  void print_pending_client_messages();
  // Popup positions into the character config; the popups close too before exit.
  void record_popup_positions(bool close);
  // On disk when it returns (exit).
  void save_system_config();
  // Written by the saver's thread while the game goes on.
  void save_system_config_in_background();
  panel_preferred_sizes preferred_sizes() const;
  // set_visibility false: the panel keeps its own visibility (the status panels
  // show and hide with their settings and at login).
  void place(brel_embedded_window *panel, const panel_placement &placement, bool set_visibility = true);

  wxTimer tick_timer_;
  wxTimer ping_timer_;
  wxTimer save_timer_;
  wxStopWatch ping_stopwatch_;
  brel_exit_countdown exit_countdown_;

  mw_settings settings_;
  std::string last_sent_command_;

  pending_client_messages pending_messages_;
  pending_url pending_url_;
  client_message_log message_log_;
  client_message_sink *message_sink_ = &message_log_;

  client_size_record client_size_;
  panel_layout last_layout_;
  brel_menu_bar *menu_bar_ = nullptr;
  wxWindow *input_line_ = nullptr;

  std::unique_ptr<brel_mw_link> link_;
  // Declared before the session: it outlives everything that saves.
  background_file_saver file_saver_;
  std::unique_ptr<brel_game_session> session_;
  std::unique_ptr<brel_mw_automap> automap_;
  std::unique_ptr<client_message_sink> display_sink_;
  std::unique_ptr<brel_mw_config_listener> config_listener_;
  brel_main_window *main_display_ = nullptr;
  brel_input_window *input_window_ = nullptr;
  brel_mw_panels panels_;
  brel_session_dialog *session_dialogs_[5] = {};
  mw_background background_;
  brel_bitmap logo_;
  logo_placement logo_rect_;
  brel_bitmap frame_picture_;
  wxBitmap frame_shown_;
  std::unique_ptr<brel_mw_buttons> buttons_;
  std::unique_ptr<brel_mw_commands> commands_;
  std::unique_ptr<brel_mw_channels> channels_;
  brel_ansi_display *output_display_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};

