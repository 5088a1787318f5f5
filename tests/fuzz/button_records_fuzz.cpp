// The server's popup definitions and button records: arbitrary payloads read
// into definitions, button decisions and on-screen sizes. Whatever comes in,
// the parts stay within their limits and a popup never outgrows the screen.
// Input: byte 0 picks the tag's number, the rest is the payload.
#include <cstddef>
#include <cstdint>
#include <string>

#include "panels/button_records.h"
#include "panels/popup_definition.h"

#include "fuzz/fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const std::string payload((const char *)data + 1, size - 1);
  const std::string number = std::to_string(data[0] % 16) + ((data[0] & 0x80) ? "t" : "");

  popup_definition d;
  if (!read_popup_definition(payload.c_str(), d)) {
    require(d.name.size() <= 99 && d.command.size() <= (size_t)button_text_limit);
    require(d.name.find('\n') == std::string::npos);
    int w = 0, h = 0;
    popup_client_size(d.width_chars, d.height_chars, 12, 17, 1920, 1080, w, h);
    require(w >= 1 && w <= 1920 && h >= 1 && h <= 1080);
  }

  const button_record hint = read_hint_record(("b" + number).c_str(), payload.c_str());
  require(hint.label.size() <= (size_t)button_text_limit && hint.command.size() <= (size_t)button_text_limit);
  require(hint.label.find('\n') == std::string::npos);
  if (hint.action == button_record_action::set) require(hint.number >= 1 && hint.number <= hint_button_count);
  const button_record key = read_fkey_record(("bf" + number).c_str(), payload.c_str());
  require(key.label.size() <= (size_t)button_text_limit && key.label.find('\n') == std::string::npos);
  if (key.action == button_record_action::set) require(key.number >= 1 && key.number <= fkey_button_count);
  return 0;
}
