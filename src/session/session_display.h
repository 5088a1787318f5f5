// What the game session asks of the windows. The main window's link implements
// it; tests record it. The session itself never touches a window.
#pragma once

class brel_session_display {
 public:
  virtual ~brel_session_display() = default;

  // --- Client messages in the main scrollback ---
  // Readies the main scrollback for a message from the client itself: redraw,
  // normal colours, a line feed. (The session resets its parser.)
  virtual void prepare_client_message() = 0;
  // Client text in the given set_ansi_codes colour.
  virtual void client_text(const char *text, int attributes, int colour) = 0;
  virtual void redraw_main() = 0;

  // --- Display text from the server ---
  // Around each received chunk: clear, then test the displays' received-text flags.
  virtual void begin_chunk() = 0;
  virtual void end_chunk() = 0;
  // One piece of display text with its escapes; channel_diversion tells whether a
  // chdiv record is in force.
  virtual void display_text(const char *text, int length, bool channel_diversion) = 0;
  // Telnet echo: password mode of the input line on and off.
  virtual void set_masked() = 0;
  virtual void set_unmasked() = 0;
  virtual void system_beep() = 0;

  // --- Connection ---
  virtual void connecting() {}
  virtual void connected() = 0;
  // Dropped, before the message is shown; then the controls after it.
  virtual void disconnected() = 0;
  virtual void show_disconnected_controls() = 0;

  // --- Login and records the main window acts on ---
  virtual void set_title(const char *title) = 0;
  // The character's config became current: its fonts apply.
  virtual void apply_fonts() = 0;
  // Logged in: the history, panels, input line and layout follow.
  virtual void logged_in() = 0;
  virtual void divert_channel(const char *channel) {}
  virtual void clear_divert_channel() {}
  // A popup by that name takes the display text (replacing or keeping its
  // contents); false when no popup has the name.
  virtual bool divert_popup(const char *name, bool keep_contents) { return false; }
  // The diversion ends and the main scrollback takes the text again.
  virtual void end_popup_diversion(bool appended) {}
};
