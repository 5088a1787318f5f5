// What the input line and the command processor ask of the main window. The main
// window implements it; tests implement it with a recorder. Operations whose
// panel does not exist yet are expected to do nothing.
#pragma once

#include "input/command_origin.h"

class brel_command_target {
 public:
  virtual ~brel_command_target() = default;

  // --- Game connection ---
  virtual bool is_connected() = 0;
  // 0 not logged in, 1 creating a character, 2 logged in, 3 logged off.
  virtual int login_state() = 0;
  // Queues text followed by a line feed in the outgoing buffer.
  virtual void send_raw_line(const char *text) = 0;
  virtual void send_ping() = 0;
  // Connects to the game server; port 0 means the configured default.
  virtual void socket_connect(int port) = 0;
  virtual void drop_connection(const char *message) = 0;
  // The quit request.
  virtual void system_shutdown_handler() = 0;
  // Hands a tagged record to its owner as if the server had sent it.
  virtual void process_tagged_data(const char *tag, const char *payload, int length) = 0;
  // The command processor (echo, client commands, then the server). A server's
  // line (origin server) only ever goes to the server.
  virtual void send_command(const char *text, bool echo, command_origin origin = command_origin::player) = 0;

  // --- Main scrollback output ---
  virtual void begin_client_message() = 0;
  virtual void display_reset_colors() = 0;
  virtual void display_set_ansi_codes(int attributes, int color) = 0;
  virtual void display_add_text(const char *text) = 0;
  virtual void display_redraw() = 0;
  virtual void display_clear() = 0;
  virtual void display_debug_fill() = 0;

  // --- Main scrollback scrolling and selection ---
  // True while the main scrollback is frozen (not following new text).
  virtual bool main_is_locked() = 0;
  virtual void main_follow() = 0;
  virtual void main_lock() = 0;
  virtual void main_page_up() = 0;
  virtual void main_page_down() = 0;
  virtual void main_scroll_up(int lines) = 0;
  virtual void main_scroll_down(int lines) = 0;
  virtual bool main_has_selection() = 0;
  virtual void main_clear_selection() = 0;

  // --- The channel window's active display ---
  virtual bool channel_is_locked() = 0;
  virtual void channel_follow() = 0;
  virtual void channel_clear_selection() = 0;
  // Removes every channel tab and its display.
  virtual void clear_channels() = 0;

  // --- Menu commands and panels ---
  virtual void show_keyboard_shortcuts() = 0;
  virtual void show_about() = 0;
  // The Bigger Font and Smaller Font menu commands.
  virtual void bigger_font() = 0;
  virtual void smaller_font() = 0;
  virtual void automap_smaller() = 0;
  virtual void automap_larger() = 0;
  // Popup windows are numbered from 1.
  virtual void toggle_popup(int number) = 0;
  // Opens the find field over the display the player last clicked in, else
  // over the main scrollback.
  virtual void open_find() = 0;

  // --- The input line ---
  // False while the input line is in password mode.
  virtual bool input_is_unmasked() = 0;
  virtual void print_history() = 0;
};
