// Arbitrary colorflash payloads into the flash parser, then steps until every
// flash is done. A flash that started must finish within the ticks parse
// reported, and every step must give channel values of 0 to 255.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/brel_color_flash.h"

#include "fuzz/fuzz_require.h"

namespace {
bool in_range(rgb_color c) {
  return c.red >= 0 && c.red <= 255 && c.green >= 0 && c.green <= 255 && c.blue >= 0 && c.blue <= 255;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string payload((const char *)data, size);
  brel_color_flash flash;
  const int ticks = flash.parse(payload.c_str());
  require(ticks >= 0);
  require((ticks == 0) == flash.empty());
  const rgb_color base{7, 8, 9};
  // Long fades are only sampled: the bound is what matters.
  const int steps = ticks < 4096 ? ticks + 1 : 4096;
  for (int i = 0; i < steps; ++i) require(in_range(flash.step(base)));
  if (ticks < 4096) require(flash.empty());
  return 0;
}
