// Arbitrary payloads of the server's display command into a store whose
// listener checks what the setters ask: every mark names a menu item, and no
// option leaves its valid range. Byte 0 sets the debug level (the logged
// messages carry the payload).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/config_commands.h"
#include "config/sconfig.h"
#include "support/debug_log.h"

#include "fuzz/fuzz_require.h"

namespace {

// Stateless, so one static instance can serve all runs. Only the menu mark is checked; the other
// overrides do nothing or return a fixed answer.
class checking_listener : public sconfig_listener {
 public:
  void check_menu_item(int command, bool) override { require(command >= 1 && command <= 111); }
  void layout_panels() override {}
  void full_relayout() override {}
  void status_changed() override {}
  bool is_logged_in() override { return true; }
  void apply_main_font() override {}
  void apply_theme(bool) override {}
  void apply_fonts(const char *, int, const char *, int) override {}
  void show_status_bar(bool) override {}
  void show_sky_bar(bool) override {}
  void set_status_display_bar(status_display_bar, bool) override {}
  void show_status_display(bool) override {}
  void hide_group_display() override {}
  void apply_main_scrollbar(bool) override {}
  void enable_channel_window(bool) override {}
  void set_automap_size(int) override {}
  void update_automap_menus() override {}
  void show_automap(bool) override {}
  int start_audio() override { return 1; }
  void stop_audio() override {}
};

// All six flashes share one counter, so the caller can bound their total without caring which one
// fired.
class counting_flashes : public config_flash_target {
 public:
  int count = 0;
  void flash_automap() override { count++; }
  void flash_hint_buttons() override { count++; }
  void flash_status_display() override { count++; }
  void flash_popup_buttons() override { count++; }
  void flash_main_border() override { count++; }
  void flash_input_window() override { count++; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  // Passed on as a C string, so the command sees nothing after the first zero byte; a one-byte
  // input gives an empty payload.
  const std::string payload((const char *)data + 1, size - 1);
  static checking_listener listener;
  // A new store for each input keeps settings from one payload out of the next, so a failure can
  // be replayed from its input alone.
  SConfig store;
  store.setup_default_config(nullptr);
  store.set_listener(&listener);
  counting_flashes flashes;
  // The low two bits give levels 0 to 3, so 0x07 selects 3. The level outlives this call, hence
  // the reset to 1 after the command.
  set_debug_level(data[0] & 3);
  config_cmd_process(payload.c_str(), store, flashes);
  set_debug_level(1);
  // One payload may ask for at most one flash, or none.
  require(flashes.count <= 1);
  for (int o = 0; o < OPTION_COUNT; o++) {
    const int value = store.current()->options[o];
    // Options with another kind of check are passed over here. Untouched low-bit options are
    // tested too, so the defaults must also be 0 or 1.
    if (option_table_entry((char_option)o).check == option_check::low_bit) require(value == 0 || value == 1);
  }
  return 0;
}
