/*
 * Builds the main window, drives the client from timer events and takes it down again. The
 * constructor creates the link, session, panels and menu bar in dependency order and starts the
 * timers last. From then on a tick reads the game connection first and afterwards handles what
 * that reading may have queued: reports, saves, messages and addresses. When input is left over, a
 * one-shot timer calls the socket handler again before the next tick. Quitting is a countdown that
 * the ticks advance, and the settings are saved before the window is destroyed.
 */
#include "app/brel_mw.h"

#include <unistd.h>
#include <wx/dcclient.h>
#include <wx/timer.h>

#include "support/animation.h"
#include "app/audio_startup.h"
#include "app/brel_mw_automap.h"
#include "app/brel_mw_buttons.h"
#include "app/brel_mw_commands.h"
#include "app/menu_commands.h"
#include "app/brel_mw_channels.h"
#include "app/brel_mw_config.h"
#include "audio/brel_audio_output.h"
#include "app/brel_mw_link.h"
#include "session/brel_game_session.h"
#include "input/brel_input_window.h"
#include "text/brel_embedded_window.h"
#include "text/brel_main_window.h"
#include "app/brel_menu_bar.h"
#include "support/config_directory.h"
#include "support/debug_log.h"
#include "app/menu_table.h"
#include "app/mw_settings_source.h"
#include "app/status_report.h"
#include "config/sconfig.h"
#include "config/program_fonts.h"
#include "draw/brel_font.h"
#include "config/system_config.h"

namespace {
brel_mw *the_main_window = nullptr;
// Guards the tick and the read-again timer against a window that is only partly built or already
// gone.
bool construction_done = false;
// Runs the socket handler again soon after a tick whose reading budget ran out
// with data still waiting. A one-shot timer rather than an idle call: the
// toolkit runs idle calls back to back and would neither paint nor run the
// tick. Normally it waits 1 ms; once a repaint is due it waits longer, because
// the toolkit needs a few turns of its loop to get the paint done.
// Never deleted: it must outlive every window and the toolkit's own shutdown.
class read_again_timer : public wxTimer {
 public:
  // With 10 ms since the last paint the next read comes after 1 ms; with 18 ms it comes after 2
  // ms; from 24 ms on, Notify also forces the paint before it reads.
  static constexpr int delay_ms = 1;
  static constexpr int paint_due_ms = 16;
  static constexpr int delay_for_paint_ms = 2;
  static constexpr int paint_overdue_ms = 24;
  void Notify() override {
    // The timer outlives the window, so a shot can still fire after the destructor has cleared the
    // pointer.
    if (!construction_done || !the_main_window) return;
    // The toolkit had no turn for its paint: paint what is waiting now.
    if (brel_embedded_window::milliseconds_since_last_paint() >= paint_overdue_ms) the_main_window->Update();
    the_main_window->socket_handler();
  }
  void schedule() {
    // A shot that is already pending keeps its time; starting it again would push the reading
    // back.
    if (IsRunning()) return;
    const bool paint_due = brel_embedded_window::milliseconds_since_last_paint() >= paint_due_ms;
    StartOnce(paint_due ? delay_for_paint_ms : delay_ms);
  }
};
read_again_timer *the_read_again_timer = nullptr;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(brel_mw, brel_frame)
  EVT_TIMER(brel_tick_timer_id, brel_mw::OnTimer)
  EVT_TIMER(brel_ping_timer_id, brel_mw::OnPingTimer)
  EVT_TIMER(brel_save_timer_id, brel_mw::OnSaveTimer)
  EVT_SIZE(brel_mw::OnResize)
  EVT_SET_FOCUS(brel_mw::OnSetFocus)
  EVT_CLOSE(brel_mw::OnClose)
  EVT_PAINT(brel_mw::OnPaint)
  EVT_ERASE_BACKGROUND(brel_mw::OnEraseBackground)
  EVT_MOUSE_EVENTS(brel_mw::OnMouse)
  EVT_MENU_RANGE(menu_command_first, menu_command_last, brel_mw::OnMenuCommand)
wxEND_EVENT_TABLE()
// clang-format on

brel_mw *brel_mw::main_window() { return the_main_window; }
bool brel_mw::construction_finished() { return construction_done; }

// The order of the steps matters. The session and the input window are given the link, the panels
// attach to records of the session, and the menu marks need the menu bar attached to the frame.
brel_mw::brel_mw(const wxString &title, const wxPoint &position, const wxSize &size)
    : brel_frame(nullptr, wxID_ANY, title, position, size),
      tick_timer_(this, brel_tick_timer_id),
      ping_timer_(this, brel_ping_timer_id),
      save_timer_(this, brel_save_timer_id) {
  the_main_window = this;
  construction_done = false;
  // Comes before the panels, menu marks and layout, which work from settings_. Without a current
  // character config the defaults stay in place.
  refresh_settings();

  link_ = std::make_unique<brel_mw_link>(*this);
  commands_ = std::make_unique<brel_mw_commands>(*this);
  session_ = std::make_unique<brel_game_session>(*link_);
  set_focus_home(link_.get());
  input_window_ = new brel_input_window(this, "main", *link_);
  main_display_ = new brel_main_window(this, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
  main_display_->set_font(get_main_font());
  main_display_->set_text_host(link_.get());
  display_sink_ = std::make_unique<mw_display_message_sink>(*link_);
  // Only borrowed: display_sink_ owns the object, and the destructor points message_sink_
  // elsewhere before that owner goes.
  message_sink_ = display_sink_.get();
  set_input_line(input_window_->line_edit());
  create_panels();
  attach_sound_records(*session_);
  create_session_dialogs();

  menu_bar_ = new brel_menu_bar();
  SetMenuBar(menu_bar_);
  menu_bar_->apply_marks(settings_);
  menu_bar_->apply_enabled(settings_);

  SetBackgroundColour(*wxBLACK);
  focus_input_line();

  menu_bar_->enable_map_size_items(settings_.automap_display);
  layout_panels();
  Refresh(false);

  config_listener_ = std::make_unique<brel_mw_config_listener>(*this);
  SConfig::instance().set_listener(config_listener_.get());
  // The current config's fonts reach every panel (and are stored back in it).
  if (SConfig::instance().current()) SConfig::instance().apply_font();
  start_audio_at_startup();
  // Told once, on the first tick: the game plays on, but nothing will be kept.
  const std::string settings_warning = config_directory_warning();
  if (!settings_warning.empty()) queue_client_message(settings_warning.c_str());

  // Set before the timers start, because a tick returns at once while this is false.
  construction_done = true;
  tick_timer_.Start(brel_tick_ms);
  ping_timer_.Start(brel_ping_ms);
  save_timer_.Start(brel_save_ms);
}

// The timers stop first so that no tick meets a window that is half taken down. The children are
// destroyed by hand because the base class would do it only after the members, link_ among them,
// are gone.
brel_mw::~brel_mw() {
  tick_timer_.Stop();
  ping_timer_.Stop();
  save_timer_.Stop();
  // The store was given a raw pointer to a listener that this window owns, so it must be dropped
  // before the listener is deleted.
  SConfig::instance().set_listener(nullptr);
  // The stream's thread must not outlive the window whatever way it closed.
  release_audio();
  // The panels go before the link they talk to.
  DestroyChildren();
  // The main scrollback no longer exists, so later messages go to the log, which is a member of
  // this window.
  message_sink_ = &message_log_;
  // If another main window has been constructed meanwhile, its pointer and flag are left alone.
  if (the_main_window == this) {
    set_focus_home(nullptr);
    the_main_window = nullptr;
    construction_done = false;
  }
}

void brel_mw::refresh_settings() {
  SConfig &store = SConfig::instance();
  if (store.current()) settings_ = read_mw_settings(store, system_config());
}

void brel_mw::OnTimer(wxTimerEvent &) { tick(); }

void brel_mw::tick() {
  if (!construction_done) {
    if (get_debug_level() > 1) debug_print("brel_mw::OnTimer() - constructor not finished?\n");
    return;
  }
  // The request is cleared only after the focus has moved, so it is met once and not on every
  // tick.
  if (focus_restore_requested()) {
    focus_input_line();
    clear_focus_restore_request();
  }
  socket_handler();
  if (input_window_) input_window_->find_tick();
  run_animations(brel_tick_ms);
  send_status_report_if_due();
  if (session_->take_config_save_request()) save_system_config_in_background();
  print_pending_client_messages();
  if (pending_url_.pending()) open_browser(pending_url_.take());
  // Stays last because it can end the process or destroy this window.
  run_exit_countdown();
}

void brel_mw::socket_handler() {
  session_->socket_handler();
  // The timer calls back through the_main_window, so a window that is not the current one must not
  // arm it.
  if (!session_->connection().input_waiting() || this != the_main_window) return;
  if (!the_read_again_timer) the_read_again_timer = new read_again_timer;
  the_read_again_timer->schedule();
}

int brel_mw::login_state() const { return session_->login_state(); }
void brel_mw::set_login_state(int state) { session_->set_login_state(state); }
void brel_mw::request_status_report() { session_->request_status_report(); }
bool brel_mw::status_report_requested() const { return session_->status_report_requested(); }

brel_line_edit *brel_mw::line_edit() const { return input_window_ ? input_window_->line_edit() : nullptr; }

brel_ansi_display *brel_mw::current_output_display() const {
  return output_display_ ? output_display_ : main_display_;
}

void brel_mw::send_status_report_if_due() {
  if (!session_->take_status_report_request()) return;
  // The report has to carry what the store holds now, and settings_ may be older than that.
  refresh_settings();
  send_command(build_status_report(settings_).c_str(), false);
}

// Everything queued since the last tick goes out as one piece of text with a single redraw.
void brel_mw::print_pending_client_messages() {
  if (!pending_messages_.pending()) return;
  begin_client_message();
  message_sink_->add_text(pending_messages_.text());
  message_sink_->redraw();
  pending_messages_.clear();
}

void brel_mw::run_exit_countdown() {
  switch (exit_countdown_.tick()) {
    case brel_exit_countdown::action::forced_exit:
      if (get_debug_level() > 1) debug_print("brel_mw::shutdown - exit forced.\n");
      // Ends the process at once, without destructors or exit handlers, so this path saves
      // nothing. It does not return, hence no break.
      _exit(0);
    case brel_exit_countdown::action::orderly_exit:
      if (get_debug_level() > 1) debug_print("brel_mw::shutdown - requested exit\n");
      release_audio();
      // The popup positions go into the character config, so they must be recorded before it is
      // saved. The save is the blocking one, because the window goes next.
      record_popup_positions(true);
      save_system_config();
      Destroy();
      break;
    case brel_exit_countdown::action::none:
      break;
  }
}

// Closes nothing itself. The countdown advances only in tick(), so the tick timer must keep
// running until the exit; nine ticks of 20 ms make about 180 ms.
void brel_mw::system_shutdown_handler() {
  if (get_debug_level() > 1) debug_print("brel_mw system_shutdown_handler.\n");
  exit_countdown_.request();
}

void brel_mw::OnClose(wxCloseEvent &event) {
  // An ordinary close is refused and becomes a quit question. A close that cannot be vetoed, or
  // one arriving when the countdown stands at 1, saves and destroys right here.
  if (exit_countdown_.value() != 1 && event.CanVeto()) {
    event.Veto();
    verify_program_exit();
    return;
  }
  record_popup_positions(true);
  save_system_config();
  Destroy();
}

void brel_mw::OnPingTimer(wxTimerEvent &) { send_ping(); }

// Runs every 300000 ms, which is five minutes. The popups stay open, and the file is written in
// the background so that play does not pause.
void brel_mw::OnSaveTimer(wxTimerEvent &) {
  record_popup_positions(false);
  save_system_config_in_background();
}

void brel_mw::OnSetFocus(wxFocusEvent &) { focus_input_line(); }

// Handling the event without doing anything stops the toolkit from clearing the window before a
// paint, which would flicker.
void brel_mw::OnEraseBackground(wxEraseEvent &) {}

void brel_mw::OnMenuCommand(wxCommandEvent &event) {
  if (get_debug_level() > 1) debug_print("brel_mw::OnMenuCommand() - command %d.\n", event.GetId());
  run_menu_command(event.GetId(), *link_, *commands_, SConfig::instance());
  // The toolkit flips a check item on its own; the settings have the last word.
  if (!menu_bar_) return;
  refresh_settings();
  menu_bar_->apply_marks(settings_);
}

// The leading :: is required, since inside the class the plain name finds this one-argument
// method.
void brel_mw::config_cmd_process(const char *payload) { ::config_cmd_process(payload, SConfig::instance(), *commands_); }

void brel_mw::step_main_font(int step) {
  brel_font *font = get_main_font();
  if (!font) return;
  const int size = font->point_size();
  const int next = step > 0 ? bigger_main_font_size(size) : smaller_main_font_size(size);
  // At the largest or smallest size the helper gives back the same number, and nothing needs to be
  // laid out again.
  if (next == size) return;
  set_main_font(nullptr, next);
  if (main_display_) main_display_->follow();
  apply_main_font();
}
