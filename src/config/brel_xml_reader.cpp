/*
 * Pulls bytes one at a time from next_char() and turns them into tag names, text, numbers and hex
 * data. Callers open an element with read_tag(), then finish it with read_data(), read_cdata() or
 * skip_data(), or call read_tag() again for its children. The tag stack ties these together: an
 * opening tag pushes a name and a closing tag pops one, which is how skipping knows where the
 * element ends. A bracket once read cannot be put back, so the methods must agree on which of them
 * consumes it.
 */
#include "config/brel_xml_reader.h"

#include <cstring>

#include "config/brel_xml_log.h"
#include "support/string_helpers.h"

namespace {

constexpr int max_tag_name = 999;
constexpr int number_text_size = 100;

// Tabs, line breaks and bytes above 126 count as unprintable, so storing one of them from a tag
// name or text makes read_block() fail.
bool is_printable(unsigned char c) { return c >= 32 && c <= 126; }

int hex_digit_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Stores bytes up to the next '<' or '>', consumes that bracket and terminates dest in every case;
// size must be at least 1. Only stored bytes are checked: with size 4, the input 'abcdef>' yields
// 'abc' and ok.
brel_xml_reader::block_result brel_xml_reader::read_block_raw(char *dest, int size, bool in_tag) {
  int stored = 0, unprintable = 0;
  for (;;) {
    int c = next_char();
    if (c < 0) {
      xml_log("Warning in brel_xml_reader::read_block(), file corruption - got EOF before trailing bracket.");
      dest[stored] = 0;
      return block_result::end_of_input;
    }
    if (c == '<' || c == '>') {
      if (in_tag && c == '<') xml_log("Warning in brel_xml_reader::read_block(), got second open bracket?");
      if (!in_tag && c == '>') xml_log("Warning in brel_xml_reader::read_block(), got second closing bracket?");
      break;
    }
    // The rest of an over-long block is read and dropped.
    if (stored < size - 1) {
      dest[stored++] = (char)c;
      if (!is_printable((unsigned char)c)) unprintable++;
    }
  }
  dest[stored] = 0;
  return unprintable ? block_result::bad_bytes : block_result::ok;
}

int brel_xml_reader::read_block(char *dest, int size, bool in_tag) {
  if (!dest) {
    xml_log("Error in brel_xml_reader::read_block(), NULL dest?");
    return 0;
  }
  if (size < 1) {
    xml_log("Error in brel_xml_reader::read_block(), dest is too small?");
    return 0;
  }
  // Entities are decoded only after the block has been cut at a bracket, so an escaped '<' in the
  // text cannot end it.
  if (read_block_raw(dest, size, in_tag) != block_result::ok) return 0;
  compact_string(dest);
  return 1;
}

// Decodes in place, which works because the output is never longer than the input read so far.
// Output is not scanned again, so '&amp;lt;' becomes '&lt;' and not '<'; an unknown '&' sequence
// is logged and kept as it stands.
void brel_xml_reader::compact_string(char *text) {
  char *out = text;
  for (const char *in = text; *in;) {
    if (*in == '&') {
      if (strncmp(in, "&lt;", 4) == 0) {
        *out++ = '<';
        in += 4;
        continue;
      }
      if (strncmp(in, "&gt;", 4) == 0) {
        *out++ = '>';
        in += 4;
        continue;
      }
      if (strncmp(in, "&amp;", 5) == 0) {
        *out++ = '&';
        in += 5;
        continue;
      }
      xml_log("Warning in brel_xml_reader::compact_string(), unknown '&' conversion found?");
    }
    *out++ = *in++;
  }
  *out = 0;
}

void brel_xml_reader::push_stack_entry(const char *name) { tag_stack_.emplace_back(name, strnlen(name, max_tag_name)); }

void brel_xml_reader::pop_stack_entry(const char *closing) {
  const char *name = closing;
  if (closing[0] != '/')
    xml_logf("Warning in brel_xml_reader::pop_stack_entry() - got bad closing tag '%s'?", closing);
  else
    name++;
  if (tag_stack_.empty()) return;
  std::string entry = std::move(tag_stack_.back());
  tag_stack_.pop_back();
  // A mismatch is only reported: the entry is gone either way, so the depth still falls by one for
  // this closing tag.
  if (entry != name)
    xml_logf("Warning in brel_xml_reader::pop_stack_entry() - popped tag '%s' did not match expected tag '%s'.", name,
             entry.c_str());
}

bool brel_xml_reader::skip_to_open_bracket(bool warn_on_closing) {
  for (;;) {
    int c = next_char();
    if (c < 0) return false;
    if (c == '<') return true;
    if (c == '>' && warn_on_closing) xml_log("Warning in brel_xml_reader::skip_chunk(), got closing bracket?");
  }
}

int brel_xml_reader::read_tag(char *dest, int size) {
  if (!dest) {
    xml_log("Error in brel_xml_reader::read_tag(), NULL dest?");
    return 0;
  }
  if (size < 1) {
    xml_log("Error in brel_xml_reader::read_tag(), dest is too small?");
    return 0;
  }
  if (!skip_to_open_bracket(false)) return 0;
  if (!read_block(dest, size, true)) return 0;
  if (dest[0] != '/') {
    push_stack_entry(dest);
    return 1;
  }
  pop_stack_entry(dest);
  return 0;
}

int brel_xml_reader::read_text_element(char *dest, int size, int closing_size) {
  // This consumes the '<' of the closing tag; on failure the tag itself stays unread.
  if (!read_block(dest, size, false)) return 0;
  char closing[max_tag_name + 1];
  // The text is already complete, so a failed read here does not fail the element. closing is
  // terminated even then, so the pop has a string to compare. closing_size must not exceed
  // max_tag_name, or the buffer would overflow.
  read_block(closing, closing_size + 1, true);
  pop_stack_entry(closing);
  return 1;
}

int brel_xml_reader::read_data(char *dest, int size) {
  if (!dest) {
    xml_log("Error in brel_xml_reader::read_data(char[]), NULL dest?");
    return 0;
  }
  if (size < 1) {
    xml_log("Error in brel_xml_reader::read_data(char[]), dest is too small?");
    return 0;
  }
  return read_text_element(dest, size, max_tag_name);
}

int brel_xml_reader::read_data(int *number) {
  if (!number) {
    xml_log("Error in brel_xml_reader::read_data(int), NULL dest?");
    return 0;
  }
  char text[number_text_size];
  // The closing tag is consumed before the text is parsed, so after a non-number the reader
  // already stands behind the element and can go on with the next one.
  if (!read_text_element(text, number_text_size, number_text_size - 1)) return 0;
  // parse_number takes exactly the leading digit, '+' or '-' digit forms, and saturates.
  if (parse_number(text, number)) return 1;
  xml_logf("Warning in brel_xml_reader::read_data(int) - got non-number'%s'.", text);
  return 0;
}

// Reads tags until a closing tag is met at the starting depth. For '<a><b>x</b></a>' with a open
// at depth 1, b raises it to 2, '</b>' is met at depth 2 and '</a>' at depth 1, which ends the
// loop. after_open_bracket says that the first '<' has already been consumed.
int brel_xml_reader::skip_rest_of_element(bool after_open_bracket) {
  const size_t skipped_depth = tag_stack_.size();
  char block[max_tag_name + 1];
  for (;;) {
    if (!after_open_bracket && !skip_to_open_bracket(true)) {
      xml_log("Warning in brel_xml_reader::skip_data() - unable to read chunk?");
      return 0;
    }
    after_open_bracket = false;
    // The raw form tells bad bytes from the end of the input, which read_block() folds into one 0.
    block_result result = read_block_raw(block, sizeof block, true);
    // A CDATA section holds line breaks; it is skipped like any other '!' block.
    if (result == block_result::bad_bytes && block[0] == '!') continue;
    if (result != block_result::ok) {
      xml_log("Warning in brel_xml_reader::skip_data() - unable to read block?");
      return 0;
    }
    compact_string(block);
    if (block[0] == '!') continue;
    if (block[0] == '/') {
      size_t depth_before_pop = tag_stack_.size();
      pop_stack_entry(block);
      if (depth_before_pop == skipped_depth) return 1;
      continue;
    }
    push_stack_entry(block);
  }
}

int brel_xml_reader::skip_data() {
  if (tag_stack_.empty()) {
    xml_log("Error in brel_xml_reader::skip_data() - you must read at least the opening tag before skipping data.");
    return 0;
  }
  return skip_rest_of_element(false);
}

int brel_xml_reader::read_cdata(unsigned char *dest, int size) {
  if (!dest) {
    xml_log("Error in brel_xml_reader::read_cdata(), NULL dest?");
    return 0;
  }
  if (size < 1) {
    xml_log("Error in brel_xml_reader::read_cdata(), dest is too small?");
    return 0;
  }
  if (!skip_to_open_bracket(false)) return 0;
  // The header is read on its own, so even a destination of a few bytes can be filled.
  char header[9] = {};
  for (int i = 0; i < 8; i++) {
    int c = next_char();
    if (c < 0) break;
    header[i] = (char)c;
  }
  if (strcmp(header, "![CDATA[") != 0) {
    xml_log("Warning in brel_xml_reader::read_cdata(), did not get ![CDATA[ header.");
    return 0;
  }
  int stored = 0, high = -1;
  bool ended_at_open_bracket = false;
  while (stored < size) {
    int c = next_char();
    // Input that ends inside the data counts as a failure, even if bytes have already been stored
    // in dest.
    if (c < 0) return 0;
    if (c == '<' || c == '>') {
      ended_at_open_bracket = c == '<';
      break;
    }
    int value = hex_digit_value(c);
    if (value < 0) continue;
    if (high < 0) {
      high = value;
    } else {
      // Two digits make a byte, high half first: '4' then 'a' gives 4 * 16 + 10 = 74. A single
      // digit left over at the end is dropped.
      dest[stored++] = (unsigned char)(high << 4 | value);
      high = -1;
    }
  }
  // Data beyond size bytes is passed over here together with the closing tag, so the next read
  // starts after the element. If a '<' ended the loop, its tag name comes next and no further
  // bracket may be sought.
  if (tag_stack_.empty())
    xml_log("Error in brel_xml_reader::skip_data() - you must read at least the opening tag before skipping data.");
  else
    skip_rest_of_element(ended_at_open_bracket);
  return stored;
}

// Accepts version and encoding in either order, each with a quoted value that closes on the same
// line; the values themselves are not checked. Both must have been seen by the time '?>' or the
// end of the string is reached.
int brel_xml_reader::check_xml_header_string(const char *line) {
  static const char *const prefix = "Warning in brel_xml_reader::check_xml_header_string(), ";
  if (!line || !word_equal(line, "<?xml")) {
    xml_logf("%smissing opening '<?xml' tag.", prefix);
    return 0;
  }
  bool version_seen = false, encoding_seen = false;
  const char *p = next_arg(line);
  while (p && *p) {
    const char *attribute;
    if (strncmp(p, "version", 7) == 0) {
      attribute = "version";
      p += 7;
    } else if (strncmp(p, "encoding", 8) == 0) {
      attribute = "encoding";
      p += 8;
    } else {
      xml_logf("%sunknown tag found.", prefix);
      return 0;
    }
    while (is_blank(*p)) p++;
    if (*p != '=') {
      xml_logf("%s'%s' tag found, but no %s.", prefix, attribute, attribute);
      return 0;
    }
    p++;
    while (is_blank(*p)) p++;
    if (*p != '"') {
      xml_logf("%s'%s' tag found, but no opening %s quote.", prefix, attribute, attribute);
      return 0;
    }
    p++;
    while (*p && *p != '"' && *p != '\n') p++;
    if (*p != '"') {
      xml_logf("%s'%s' tag found, but no closing %s quote.", prefix, attribute, attribute);
      return 0;
    }
    p++;
    if (attribute[0] == 'v')
      version_seen = true;
    else
      encoding_seen = true;
    while (is_blank(*p)) p++;
    if (strncmp(p, "?>", 2) == 0) break;
  }
  if (version_seen && encoding_seen) return 1;
  if (encoding_seen)
    xml_logf("%sdidn't get version.", prefix);
  else if (version_seen)
    xml_logf("%sdidn't get encoding.", prefix);
  else
    xml_logf("%sdidn't get either version or encoding.", prefix);
  return 0;
}

brel_xml_file_reader::brel_xml_file_reader(FILE *file) : file_(file) {
  if (!file_) xml_log("Error in brel_xml_file_reader::brel_xml_file_reader(), NULL file handle.");
}

int brel_xml_file_reader::next_char() {
  if (!file_) return -1;
  int c = getc(file_);
  return c == EOF ? -1 : c;
}

brel_xml_memory_reader::brel_xml_memory_reader(const void *data, size_t size)
    : data_(data ? std::string((const char *)data, size) : std::string()) {}

// The cast keeps bytes above 127 positive; where char is signed, byte 233 would otherwise come out
// as -23 and be taken for the end of the input.
int brel_xml_memory_reader::next_char() { return position_ < data_.size() ? (unsigned char)data_[position_++] : -1; }
