// What the game connection asks of the windows. The main window implements it;
// the connection itself never touches a window.
#pragma once

class brel_connection_observer {
 public:
  // set_ansi_codes values for client messages.
  static constexpr int normal_attributes = 0, normal_white = 0x37;
  static constexpr int bright_attributes = 1, bright_yellow = 0x33;

  virtual ~brel_connection_observer() = default;

  // Starts a client message in the main scrollback; also returns the incoming
  // parser to its text state.
  virtual void begin_client_message() = 0;
  // Client text for the main scrollback in the given set_ansi_codes colour.
  virtual void client_text(const char *text, int attributes, int colour) = 0;
  virtual void redraw_main() = 0;
  // One received chunk for the incoming stream parser (process_socket_data).
  virtual void chunk_received(const char *data, int length) = 0;
  // The incoming parser returns to its text state.
  virtual void reset_parser() = 0;
  // A connect begins: the hint buttons are cleared.
  virtual void connecting() = 0;
  // The connection is up: the input line switches to its connected history.
  virtual void connected() = 0;
  // The connection was dropped, before the message is shown: disconnected
  // history, window title, automap visibility, function keys, status panels.
  virtual void disconnected() = 0;
  // After the message: direction and hint buttons, automap, popups, layout.
  virtual void show_disconnected_controls() = 0;
};
