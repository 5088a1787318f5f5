// The main window's side of the game link: it owns the connection and the
// incoming stream parser and answers what they, the tagged records, the command
// processor and the input line ask of the windows.
#pragma once

#include <string>

#include "app/client_messages.h"
#include "net/brel_connection_observer.h"
#include "net/brel_game_connection.h"
#include "net/brel_stream_parser.h"
#include "net/tagged_dispatch.h"
#include "input/brel_command_target.h"

class brel_mw;
class brel_ansi_display;

class brel_mw_link : public brel_connection_observer,
                     public brel_stream_sink,
                     public brel_tag_handlers,
                     public brel_command_target {
 public:
  explicit brel_mw_link(brel_mw &window);

  brel_game_connection &connection() { return connection_; }
  brel_stream_parser &parser() { return parser_; }
  // Connect on the first call, then read, parse and write.
  void socket_handler() { connection_.socket_handler(); }
  // Elapsed milliseconds of the last ping round trip, -1 before the first answer.
  int last_ping_ms() const { return last_ping_ms_; }
  // The exits of the last dirs record (-1 before one arrived).
  int exits_mask() const { return exits_mask_; }
  bool channel_diversion() const { return channel_diversion_; }

  // --- brel_connection_observer ---
  void begin_client_message() override;
  void client_text(const char *text, int attributes, int colour) override;
  void redraw_main() override;
  void chunk_received(const char *data, int length) override;
  void reset_parser() override { parser_.reset_connection_state(); }
  void connecting() override {}
  void connected() override;
  void disconnected() override;
  void show_disconnected_controls() override;

  // --- brel_stream_sink ---
  void begin_chunk() override;
  void end_chunk() override;
  void route_display_text(const char *text, int length) override;
  void process_tagged_data(const char *tag, const char *payload, int length) override;
  void set_masked() override;
  void set_unmasked() override;
  void system_beep() override;

  // --- brel_tag_handlers ---
  void on_login(const char *name) override;
  void on_colorflash(const char *words) override;
  void on_pong() override;
  void on_newcreate() override { connection_.set_login_state(LOGIN_CREATING); }
  void on_logoff() override { connection_.set_login_state(LOGIN_LOGGED_OFF); }
  void on_dirs(int enable, int exits_mask) override;
  void on_channel_divert(const char *channel) override { channel_diversion_ = true; }
  void on_channel_undivert() override { channel_diversion_ = false; }
  void on_popup_divert(const char *name) override { no_such_popup(); }
  void on_popup_undivert() override;
  void on_popup_append(const char *name) override { no_such_popup(); }
  void on_popup_unappend() override;
  void on_uuid(const char *payload) override;
  // Panels that join the window later take these records.
  void on_map(const char *, int) override {}
  void on_walkfail(const char *, int) override {}
  void on_areaname(const char *) override {}
  void on_combat() override {}
  void on_ncombat() override {}
  void on_enemyhp(const char *) override {}
  void on_group(const char *) override {}
  void on_xpp(const char *) override {}
  void on_hp(const char *) override {}
  void on_sound(const char *) override {}
  bool system_audio_enabled() override;
  void on_bclear() override {}
  void on_window_create(const char *) override {}
  void on_config(const char *) override {}
  void on_skystate(const char *) override {}
  void on_icons(const char *) override {}
  void on_fkey_button(int, const char *) override {}
  void on_hint_button(int, const char *) override {}

  // --- brel_command_target ---
  bool is_connected() override { return connection_.is_connected(); }
  int login_state() override { return connection_.login_state(); }
  void send_raw_line(const char *text) override { connection_.send_raw_line(text); }
  void send_ping() override { connection_.send_ping(); }
  void socket_connect(int port) override;
  void drop_connection(const char *message) override { connection_.drop_connection(message); }
  void system_shutdown_handler() override;
  void send_command(const char *text, bool echo) override;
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
  bool channel_is_locked() override { return false; }
  void channel_follow() override {}
  void channel_clear_selection() override {}
  void clear_channels() override {}
  void show_keyboard_shortcuts() override {}
  void show_about() override {}
  void bigger_font() override {}
  void smaller_font() override {}
  void automap_smaller() override {}
  void automap_larger() override {}
  void toggle_popup(int) override {}
  bool input_is_unmasked() override;
  void print_history() override;

 private:
  brel_ansi_display *main_display();
  void switch_history(int list);
  void no_such_popup();

  brel_mw &window_;
  brel_game_connection connection_;
  brel_stream_parser parser_;
  bool channel_diversion_ = false;
  int last_ping_ms_ = -1;
  int exits_mask_ = -1;
};

// Client messages printed into the main scrollback.
class mw_display_message_sink : public client_message_sink {
 public:
  explicit mw_display_message_sink(brel_mw_link &link) : link_(link) {}
  void begin_message() override { link_.begin_client_message(); }
  void add_text(const char *text) override { link_.display_add_text(text); }
  void redraw() override { link_.redraw_main(); }

 private:
  brel_mw_link &link_;
};

// Repaints a display's text and scroll bar after its contents changed.
void redraw_display(brel_ansi_display *display);
