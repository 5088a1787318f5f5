// Deferred work of the main window's tick: client messages to print and a web
// address to open, plus the place client messages are printed to.
#pragma once

#include <string>

#include "support/text_buffer.h"

// Messages queued now and printed on the next tick (at most 5999 characters).
class pending_client_messages {
 public:
  void queue(const char *text);
  bool pending() const { return pending_; }
  const char *text() const { return text_.c_str(); }
  void clear();

 private:
  text_buffer text_;
  bool pending_ = false;
};

// A web address stored now and opened on the next tick (first 1023 characters).
class pending_url {
 public:
  static constexpr int capacity = 1023;
  void set(const char *url);
  bool pending() const { return pending_; }
  // Clears the flag and returns the address.
  const char *take();

 private:
  char url_[capacity + 1] = {};
  bool pending_ = false;
};

// Only plain http and https addresses go to the browser, and only when they hold
// no blank, quote, backslash or control character that the launcher script or
// the browser could split or interpret.
bool is_browsable_url(const char *url);

// Where the client's own messages are printed: the main scrollback once it
// exists. begin_message readies it for a message from the client itself.
class client_message_sink {
 public:
  virtual ~client_message_sink() = default;
  virtual void begin_message() = 0;
  virtual void add_text(const char *text) = 0;
  virtual void redraw() = 0;
};

// A sink that keeps what it was given (the newest 64 KiB), for a window without
// a scrollback.
class client_message_log : public client_message_sink {
 public:
  static constexpr size_t capacity = 65536;
  void begin_message() override { add_text("\n"); }
  void add_text(const char *text) override;
  void redraw() override {}
  const std::string &text() const { return text_; }

 private:
  std::string text_;
};
