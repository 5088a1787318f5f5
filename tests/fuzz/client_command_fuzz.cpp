// Arbitrary lines through the input line and the command processor. The first
// byte sets the connection state and the options; the rest is split into lines,
// each entered on the input line, and is then given whole to send_command.
#include <cstdint>
#include <string>

#include "support/debug_log.h"
#include "input/fake_line_edit.h"
#include "input/input_text.h"
#include "input/recording_command_target.h"
#include "support/string_helpers.h"

namespace {

// The debug file command would create files wherever the input points.
bool names_a_log_file(const std::string &line) {
  return abbrev_match(line.c_str(), "//debugfilename", 8) ||
         abbrev_match(plain_text_by_character(line).c_str(), "//debugfilename", 8);
}

SConfig &fuzz_config() {
  static SConfig config;
  static bool ready = false;
  if (!ready) {
    config.setup_default_config(nullptr);
    ready = true;
  }
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::string rest((const char *)data + 1, size - 1);
  if (names_a_log_file(rest)) return 0;

  SConfig &config = fuzz_config();
  config.set_local_echo(flags & 1);
  config.set_cmd_separator((flags >> 1) & 1);
  config.set_cmd_pushthrough((flags >> 2) & 1);
  recording_command_target target;
  target.connected = (flags >> 3) & 1;
  target.login = (flags >> 4) & 3;
  target.processor_config = &config;
  fake_line_edit edit;
  input_line_logic line(edit, target, config);
  target.input = &line;
  if (flags & 0x40) line.set_masked();

  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('\n', start);
    if (end == std::string::npos) end = rest.size();
    std::string one = rest.substr(start, end - start);
    if (!names_a_log_file(one)) {
      edit.set_text(one);
      line.send_line();
    }
    start = end + 1;
  }
  send_command(target, rest.c_str(), (flags & 0x80) != 0, config);
  set_debug_level(1);
  return 0;
}
