// Streaming reader for the configuration files' XML subset. It walks the bytes
// element by element with a stack of open tag names; it builds no tree and knows
// no attributes. Every operation returns non-zero for success.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class brel_xml_reader {
 public:
  brel_xml_reader() = default;
  brel_xml_reader(const brel_xml_reader &) = delete;
  brel_xml_reader &operator=(const brel_xml_reader &) = delete;
  // The next byte as 0..255, or -1 at the end of the input.
  virtual int next_char() = 0;
  virtual ~brel_xml_reader() = default;

  // The next opening tag's name (at most size - 1 characters). 0 at the end of the
  // input, for an unreadable tag, and for a closing tag, which is consumed and popped:
  // a loop over an element's children ends at that element's closing tag.
  int read_tag(char *dest, int size);
  // The text of the element just opened, then its closing tag.
  int read_data(char *dest, int size);
  int read_data(int *number);
  // Consumes everything through the closing tag of the element just opened.
  int skip_data();
  // A hex CDATA block of the element just opened; the number of bytes stored.
  int read_cdata(unsigned char *dest, int size);
  // 1 when line is an acceptable "<?xml ...?>" declaration.
  static int check_xml_header_string(const char *line);

  int stack_depth() const { return (int)tag_stack_.size(); }
  // The newest open tag, or null.
  const char *current_tag() const { return tag_stack_.empty() ? nullptr : tag_stack_.back().c_str(); }

 private:
  enum class block_result { ok, bad_bytes, end_of_input };
  block_result read_block_raw(char *dest, int size, bool in_tag);
  int read_block(char *dest, int size, bool in_tag);
  static void compact_string(char *text);
  void push_stack_entry(const char *name);
  void pop_stack_entry(const char *closing);
  // Skips to the next '<'; false at the end of the input.
  bool skip_to_open_bracket(bool warn_on_closing);
  // The skipping loop; the element being skipped is the newest on the stack.
  int skip_rest_of_element(bool after_open_bracket);
  int read_text_element(char *dest, int size, int closing_size);

  std::vector<std::string> tag_stack_;  // newest last
};

// Reads from a file it does not own.
class brel_xml_file_reader : public brel_xml_reader {
 public:
  explicit brel_xml_file_reader(FILE *file);
  int next_char() override;

 private:
  FILE *file_;
};

// Reads from its own copy of a byte buffer.
class brel_xml_memory_reader : public brel_xml_reader {
 public:
  brel_xml_memory_reader(const void *data, size_t size);
  explicit brel_xml_memory_reader(std::string text) : data_(std::move(text)) {}
  int next_char() override;

 private:
  std::string data_;
  size_t position_ = 0;
};
