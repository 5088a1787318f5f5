// The main window's side of the game session: shows what the session hands to
// the windows, and answers the command processor and the input line. The
// connection, the parser, the records and the login state live in the session.
#pragma once

#include "app/client_messages.h"
#include "input/brel_command_target.h"
#include "session/brel_game_session.h"
#include "session/session_display.h"
#include "text/brel_focus_home.h"
#include "text/brel_text_host.h"

class brel_mw;
class brel_ansi_display;

// One object stands behind four interfaces, so the session, the command processor and the text
// code can each hold it by the base they know. The inline overrides keep no copy of login or
// connection state; they ask the session on every call, so the answer can't go stale after a
// disconnect.
class brel_mw_link : public brel_session_display,
                     public brel_command_target,
                     public brel_text_host,
                     public brel_focus_home {
 public:
  explicit brel_mw_link(brel_mw &window);

  // Returns a reference that the inline forwarders use without a check, so the session must exist
  // before any of them runs.
  brel_game_session &session();

  // --- brel_session_display ---
  void prepare_client_message() override;
  void client_text(const char *text, int attributes, int colour) override;
  void redraw_main() override;
  void begin_chunk() override;
  void end_chunk() override;
  void display_text(const char *text, int length, bool channel_diversion) override;
  void set_masked() override;
  void set_unmasked() override;
  void system_beep() override;
  void connected() override;
  void disconnected() override;
  void show_disconnected_controls() override;
  void set_title(const char *title) override;
  void apply_fonts() override;
  void logged_in() override;
  void divert_channel(const char *channel) override;
  void clear_divert_channel() override;
  bool divert_popup(const char *name, bool keep_contents) override;
  void end_popup_diversion(bool appended) override;

  // --- brel_text_host ---
  void open_url(const char *url) override;
  bool is_logged_in() override { return session().is_logged_in(); }

  // --- brel_focus_home ---
  wxWindow *focus_home_window() override;
  void focus_input_line() override;

  // --- brel_command_target ---
  bool is_connected() override { return session().connection().is_connected(); }
  // The command table compares this with LOGIN_LOGGED_IN before it considers the ping commands.
  int login_state() override { return session().login_state(); }
  void send_raw_line(const char *text) override { session().connection().send_raw_line(text); }
  void send_ping() override { session().connection().send_ping(); }
  // The port may be 0: the offline commands pass that when the player gives no number.
  void socket_connect(int port) override { session().socket_connect(port); }
  void drop_connection(const char *message) override { session().connection().drop_connection(message); }
  void system_shutdown_handler() override;
  void process_tagged_data(const char *tag, const char *payload, int length) override {
    session().process_tagged_data(tag, payload, length);
  }
  // A default argument follows the static type of the call, so this one applies to calls made on a
  // brel_mw_link; calls through the base use the base's own default.
  void send_command(const char *text, bool echo, command_origin origin = command_origin::player) override;
  // Goes to the session rather than straight to the display because a client message also returns
  // the stream parser, which lives there, to plain text.
  void begin_client_message() override { session().begin_client_message(); }
  void display_reset_colors() override;
  void display_set_ansi_codes(int attributes, int color) override;
  void display_add_text(const char *text) override;
  void display_redraw() override { redraw_main(); }
  void display_clear() override;
  void display_debug_fill() override;
  bool main_is_locked() override;
  void main_follow() override;
  void main_lock() override;
  void main_page_up() override;
  void main_page_down() override;
  void main_scroll_up(int lines) override;
  void main_scroll_down(int lines) override;
  bool main_has_selection() override;
  void main_clear_selection() override;
  bool channel_is_locked() override;
  void channel_follow() override;
  void channel_clear_selection() override;
  void clear_channels() override;
  void show_keyboard_shortcuts() override;
  void show_about() override;
  void bigger_font() override;
  void smaller_font() override;
  void automap_smaller() override;
  void automap_larger() override;
  void toggle_popup(int number) override;
  // Also brel_focus_home's (Ctrl+F in a popup).
  void open_find() override;
  // Gates the local echo: a line sent while the input is masked isn't printed in the scrollback.
  bool input_is_unmasked() override;
  void print_history() override;

 private:
  brel_ansi_display *main_display();
  void switch_history(int list);

  // Not owned. The window holds the link, and must outlive each call made through it.
  brel_mw &window_;
};

// Client messages printed into the main scrollback.
class mw_display_message_sink : public client_message_sink {
 public:
  // Keeps only a reference, so the link must outlive the sink. Repainting is a separate call,
  // which lets a message made of several add_text pieces be painted once.
  explicit mw_display_message_sink(brel_mw_link &link) : link_(link) {}
  void begin_message() override { link_.begin_client_message(); }
  void add_text(const char *text) override { link_.display_add_text(text); }
  void redraw() override { link_.redraw_main(); }

 private:
  brel_mw_link &link_;
};

// Repaints a display's text and scroll bar after its contents changed.
void redraw_display(brel_ansi_display *display);
