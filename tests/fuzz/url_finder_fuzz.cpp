// Arbitrary text and click positions into the web address finder. Whatever it
// returns must be a piece of the text around the click made of address
// characters that passes the address test. Input: bytes 0-1 the click index
// (little-endian), the rest the line of text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/url_finder.h"

#include "fuzz/fuzz_require.h"

namespace {

void check_click(std::string_view text, int click) {
  std::string address;
  int first = -1, last = -1;
  if (!find_url_at(text, click, &address, &first, &last)) return;
  require(first >= 0 && first <= click && click <= last && (size_t)last < text.size());
  require(text.substr((size_t)first, (size_t)(last - first + 1)) == address);
  require(address.find('.') != std::string::npos);
  require(looks_like_url(address));
  for (char ch : address) require((unsigned char)ch > 32 && (unsigned char)ch < 127);
  // Every click inside the address finds the same address.
  std::string again;
  require(find_url_at(text, first, &again, nullptr, nullptr) && again == address);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const int click = data[0] | (data[1] << 8);
  const std::string_view text((const char *)data + 2, size - 2);
  check_click(text, click);
  check_click(text, click % (int)(text.size() + 1));
  looks_like_url(text);
  return 0;
}
