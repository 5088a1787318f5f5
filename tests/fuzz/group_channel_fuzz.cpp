// Arbitrary group records and channel names. Byte 0 picks the input: odd
// bytes feed the rest to the group display as a record and paint it (byte 1
// chooses the width and the look); even bytes split the rest at line feeds
// into steps for the channel window, each chosen by its first byte modulo
// 6 (so "5gossip" diverts to gossip, "4text" is diverted text). The models must keep
// their caps and painting must stay inside the bitmap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "panels/brel_group_display_paint.h"
#include "panels/channel_window_model.h"

#include "fuzz/fuzz_font.h"
#include "fuzz/fuzz_require.h"

namespace {

struct counting_view : channel_view {
  size_t *bytes;
  explicit counting_view(size_t *total) : bytes(total) {}
  void receive_text(const char *, int length) override { *bytes += (size_t)length; }
};

struct counting_views : channel_view_factory {
  size_t bytes = 0;
  std::unique_ptr<channel_view> create_channel_view(const std::string &name, bool) override {
    require(name.size() <= (size_t)channel_name_limit);
    return std::make_unique<counting_view>(&bytes);
  }
};

void group(const uint8_t *data, size_t size) {
  const std::string payload((const char *)data + 2, size - 2);
  group_display_model model;
  model.update(payload.c_str());
  require(model.members().size() <= (size_t)group_member_limit);
  for (const brel_group_member &m : model.members()) require(m.name.size() <= (size_t)group_name_limit);
  const int height = model.required_height();
  require(height > 0 && height < 2000);
  group_display_look look;
  look.style = data[1] % 3;
  look.placement = (data[1] >> 2) % 3;
  look.inverted = (data[1] & 0x10) != 0;
  brel_bitmap bitmap(1 + data[1] * 2, height);
  render_group_display(bitmap, model, font(), look);
}

void channels(const uint8_t *data, size_t size) {
  counting_views views;
  channel_window_model model(views);
  std::string_view rest((const char *)data + 1, size - 1);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    switch (piece.empty() ? 0 : (unsigned char)piece[0] % 6) {
      case 0: model.clear_divert_channel(); break;
      case 1: model.clear_channels(); break;
      case 2: model.toggle_page(); break;
      case 3: model.select_channel(piece.substr(1)); break;
      case 4: model.display_socket_data(piece.data(), (int)piece.size()); break;
      default: model.divert_channel(piece.substr(1)); break;
    }
    require(model.named_channel_count() <= channel_limit);
    model.settle_active();
    require(!model.active() || model.active()->page == model.page());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  if (data[0] & 1)
    group(data, size);
  else
    channels(data, size);
  return 0;
}
