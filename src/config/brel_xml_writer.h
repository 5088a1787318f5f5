// Streaming writer for the configuration files' XML subset: nested elements with
// two-space indentation, three entity escapes and hexadecimal CDATA blocks.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class brel_xml_writer {
 public:
  brel_xml_writer() = default;
  brel_xml_writer(const brel_xml_writer &) = delete;
  brel_xml_writer &operator=(const brel_xml_writer &) = delete;
  // Appends raw text to the output; non-zero on success.
  virtual int write_text(const char *text) = 0;
  virtual ~brel_xml_writer() = default;

  // The declaration line; 0 means the output could not be written.
  int write_header();
  // Opens an element. line_break set: a container whose children follow on their own
  // lines; clear: a data element whose text follows on the same line.
  void write_tag(const char *name, int line_break, const char *attributes = nullptr);
  // Closes the newest open element. Containers close with indent set, data elements clear.
  void end_tag(const char *expected = nullptr, int indent = 1);
  // Escaped text content.
  void write_string(const char *text);
  // A whole data element on one line.
  void write_data(const char *name, const char *text);
  void write_data(const char *name, int number);
  void write_empty_tag(const char *name, const char *attributes = nullptr);
  // Bytes as lower-case hex, 32 bytes per line, inside a CDATA section.
  void write_cdata(const unsigned char *bytes, int count);
  void write_newline();

  int depth() const { return depth_; }

 private:
  void write_escaped(const char *text);
  void write_indent();

  int depth_ = 0;
  std::vector<std::string> tag_stack_;  // newest last
};

// Writes to a file it does not own; the caller opens and closes it.
class brel_xml_file_writer : public brel_xml_writer {
 public:
  explicit brel_xml_file_writer(FILE *file);
  int write_text(const char *text) override;

 private:
  FILE *file_;
};

// Collects the output in memory.
class brel_xml_string_writer : public brel_xml_writer {
 public:
  int write_text(const char *text) override;
  const std::string &text() const { return text_; }

 private:
  std::string text_;
};
