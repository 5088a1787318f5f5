// Feeds arbitrary bytes to the XML reader through every read operation, to the
// declaration check and to fget_line, and checks what the callers rely on: results
// fit their buffers, a finished element leaves the tag stack one shorter, and every
// walk ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/brel_xml_reader.h"
#include "config/fget_line.h"

#include "fuzz/fuzz_require.h"

namespace {

class counting_reader : public brel_xml_reader {
 public:
  counting_reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}
  int next_char() override { return position_ < size_ ? data_[position_++] : -1; }
  size_t position() const { return position_; }
  bool at_end() const { return position_ >= size_; }

 private:
  const uint8_t *data_;
  size_t size_;
  size_t position_ = 0;
};

// Each step's operation comes from the first byte and the step number, so the
// fuzzer can reach every order of calls.
void walk(const uint8_t *data, size_t size) {
  counting_reader r(data, size);
  const unsigned selector = size ? data[0] : 0;
  char tag[32], text[24];
  unsigned char bytes[12];
  int number;
  for (unsigned step = 0; !r.at_end(); step++) {
    size_t before = r.position();
    int depth_before = r.stack_depth();
    switch ((selector >> (step % 4 * 2) ^ step) % 5) {
      case 0:
        if (r.read_tag(tag, sizeof tag)) {
          require(strlen(tag) < sizeof tag, "tag too long");
          require(r.stack_depth() == depth_before + 1, "opening tag not pushed");
        } else {
          require(r.stack_depth() <= depth_before, "failed read_tag pushed");
        }
        break;
      case 1:
        if (r.read_data(text, sizeof text)) {
          require(strlen(text) < sizeof text, "text too long");
          require(r.stack_depth() == (depth_before ? depth_before - 1 : 0), "element not popped");
        }
        break;
      case 2:
        if (r.read_data(&number)) require(r.stack_depth() == (depth_before ? depth_before - 1 : 0), "number not popped");
        break;
      case 3:
        require(r.read_cdata(bytes, sizeof bytes) <= (int)sizeof bytes, "cdata overflow");
        break;
      default:
        if (r.skip_data()) require(r.stack_depth() == depth_before - 1, "skip left the element open");
        break;
    }
    if (r.stack_depth() > 0) require(strlen(r.current_tag()) <= 999, "stack entry too long");
    // Every read_tag consumes at least one byte, so the walk always ends.
    if (r.position() == before) r.read_tag(tag, sizeof tag);
  }
  require(r.read_tag(tag, sizeof tag) == 0, "tag read past the end");
}

void lines(const uint8_t *data, size_t size, int buffer_size) {
  if (size == 0) return;
  std::string copy((const char *)data, size);
  FILE *f = fmemopen(copy.data(), copy.size(), "rb");
  if (!f) return;
  char line[64];
  size_t calls = 0;
  int result;
  while ((result = fget_line(f, line, buffer_size)) > 0) {
    require(result <= buffer_size && (int)strlen(line) == result - 1, "line too long");
    require(strchr(line, '\r') == nullptr, "carriage return kept");
    require(++calls <= size, "more lines than bytes");
    brel_xml_reader::check_xml_header_string(line);
  }
  fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  walk(data, size);
  lines(data, size, 7);
  lines(data, size, 64);
  return 0;
}
