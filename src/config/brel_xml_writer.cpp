/*
 * Produces indented XML through the virtual write_text(), so the same code can fill a file or a
 * string. write_tag() pushes a name and raises the depth; end_tag() undoes both and takes the name
 * to close from the stack, so calls must nest. Names and text are escaped on the way out, while
 * attributes go through as given.
 */
#include "config/brel_xml_writer.h"

#include <cstring>

#include "config/brel_xml_log.h"

namespace {

constexpr size_t max_tag_name = 999;

}  // namespace

int brel_xml_writer::write_header() { return write_text("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"); }

void brel_xml_writer::write_escaped(const char *text) {
  std::string out;
  for (const char *p = text; *p; p++) {
    switch (*p) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out.push_back(*p);
    }
  }
  write_text(out.c_str());
}

void brel_xml_writer::write_indent() {
  if (depth_ <= 0) return;
  write_text(std::string((size_t)depth_ * 2, ' ').c_str());
}

void brel_xml_writer::write_tag(const char *name, int line_break, const char *attributes) {
  if (!name) {
    xml_log("Error in brel_xml_writer::write_tag(), NULL tag.");
    return;
  }
  tag_stack_.emplace_back(name, strnlen(name, max_tag_name));
  write_indent();
  write_text("<");
  write_escaped(name);
  if (attributes) {
    write_text(" ");
    write_text(attributes);
  }
  write_text(line_break ? ">\n" : ">");
  depth_++;
}

void brel_xml_writer::end_tag(const char *expected, int indent) {
  // An unbalanced close must not push later lines to a negative indentation.
  if (depth_ > 0) depth_--;
  if (indent) write_indent();
  write_text("</");
  if (tag_stack_.empty()) {
    xml_log("Error in brel_xml_writer::end_tag(), tag stack empty.");
    // With nothing open, a placeholder name is written, so the output still gets a complete
    // closing tag.
    write_text("_BOGUS_ENDING_TAG_");
  } else {
    std::string name = std::move(tag_stack_.back());
    tag_stack_.pop_back();
    // expected is only a check: the name from the stack is written even if the two differ.
    if (expected && name != expected) xml_log("Warning in brel_xml_writer::end_tag(), tried to close wrong tag.");
    write_escaped(name.c_str());
  }
  write_text(">\n");
}

void brel_xml_writer::write_string(const char *text) {
  if (!text) {
    xml_log("Error in brel_xml_writer::write_string(), NULL data.");
    return;
  }
  write_escaped(text);
}

void brel_xml_writer::write_data(const char *name, const char *text) {
  write_tag(name, 0);
  write_string(text);
  // With a null name write_tag() opened nothing, so closing here would end the enclosing element
  // instead.
  if (name) end_tag(nullptr, 0);
}

void brel_xml_writer::write_data(const char *name, int number) {
  write_data(name, std::to_string(number).c_str());
}

void brel_xml_writer::write_empty_tag(const char *name, const char *attributes) {
  if (!name) {
    xml_log("Error in brel_xml_writer::write_empty_tag(), NULL tag.");
    return;
  }
  write_indent();
  write_text("<");
  write_escaped(name);
  if (attributes) {
    write_text(" ");
    write_text(attributes);
  }
  write_text(" />\n");
}

void brel_xml_writer::write_cdata(const unsigned char *bytes, int count) {
  static const char digits[] = "0123456789abcdef";
  std::string out = "<![CDATA[\n";
  for (int i = 0; bytes && i < count; i++) {
    // Each byte becomes two digits, high half first: 74 splits into 4 and 10, written as '4a'.
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
    if (i % 32 == 31) out.push_back('\n');
  }
  // The loop breaks the line after bytes 32, 64 and so on, so only a partly filled last line needs
  // a break here: 40 bytes give lines of 32 and 8.
  if (bytes && count > 0 && count % 32 != 0) out.push_back('\n');
  out += "]]>\n";
  write_text(out.c_str());
}

void brel_xml_writer::write_newline() { write_text("\n"); }

brel_xml_file_writer::brel_xml_file_writer(FILE *file) : file_(file) {
  if (!file_) xml_log("Error in brel_xml_file_writer::brel_xml_file_writer(), NULL file handle.");
}

int brel_xml_file_writer::write_text(const char *text) {
  if (!file_ || !text) return 0;
  return fputs(text, file_) >= 0 ? 1 : 0;
}

int brel_xml_string_writer::write_text(const char *text) {
  if (!text) return 0;
  text_ += text;
  return 1;
}
