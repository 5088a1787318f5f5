// The fixed buffer every command to the game server passes through. Bytes are
// sent from the front. A whole line that does not fit is refused; raw bytes
// that do not fit are cut.
#pragma once

class brel_outgoing_buffer {
 public:
  static constexpr int capacity = 10000;

  // Appends what fits; a text that reaches the end of the buffer is cut there
  // and the error is logged at debug level above 1.
  void append(const char *bytes, int length);
  // Appends all the bytes or, when they do not fit in the room left, none of
  // them (the same error is logged). False when refused.
  bool append_whole(const char *bytes, int length);
  // Removes the first count bytes (sent); the rest moves to the front in order.
  void consume(int count);
  void clear() { fill_ = 0; }

  const char *data() const { return bytes_; }
  int fill() const { return fill_; }

 private:
  char bytes_[capacity];
  int fill_ = 0;
};
