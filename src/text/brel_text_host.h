// What a text display asks of the window that holds it. The main window hands
// one to each display it creates; a display without one opens no links and
// counts as logged out.
#pragma once

class brel_text_host {
 public:
  virtual ~brel_text_host() = default;
  // Opens the address on the next tick, never from inside the click.
  virtual void open_url(const char *url) = 0;
  virtual bool is_logged_in() = 0;
};
