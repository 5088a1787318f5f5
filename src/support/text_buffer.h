// A fixed 6000-byte text: at most 5999 characters, anything beyond is cut silently.
#pragma once

class text_buffer {
 public:
  static constexpr int capacity = 5999;

  text_buffer() { clear(); }
  void clear() {
    length_ = 0;
    text_[0] = 0;
  }
  void append(const char *text);
  void append_char(char c);
  // Replaces the contents with text up to its first line feed.
  void copy_line(const char *text);
  bool is_empty() const { return length_ == 0; }
  bool is_full() const { return length_ >= capacity; }
  int length() const { return length_; }
  const char *c_str() const { return text_; }

 private:
  char text_[capacity + 1];
  int length_;
};
