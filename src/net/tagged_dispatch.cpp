#include "net/tagged_dispatch.h"

#include <cstdlib>
#include <cstring>

#include "support/debug_log.h"
#include "support/string_helpers.h"
#include "support/text_buffer.h"

namespace {

// The leading decimal number after a prefix, 0 when there are no digits.
int number_after(const char *text) {
  int value = 0;
  for (const char *p = text; *p >= '0' && *p <= '9'; p++) {
    value = value * 10 + (*p - '0');
    if (value > 100000000) break;  // far beyond any button number
  }
  return value;
}

void dispatch_event(brel_tag_handlers &handlers, const char *payload) {
  if (word_equal(payload, "colorflash")) {
    const char *words = next_arg(payload);
    handlers.on_colorflash(words ? words : "");
  } else if (strcmp(payload, "skpong") == 0) {
    handlers.on_pong();
  } else if (strcmp(payload, "newcreate") == 0) {
    handlers.on_newcreate();
  } else if (strcmp(payload, "logoff") == 0) {
    handlers.on_logoff();
  } else if (get_debug_level() > 1) {
    debug_print("Warning in brel_mw::process_tagged_data(), got unhandled event '%s'.\n", payload);
  }
}

void dispatch_dirs(brel_tag_handlers &handlers, const char *payload) {
  int enable = -1;
  if (word_equal(payload, "on"))
    enable = 1;
  else if (word_equal(payload, "off"))
    enable = 0;
  else if (get_debug_level() > 1)
    debug_print("Warning in brel_mw::process_tagged_data(), bad dirs string '%s'.\n", payload);
  const char *second = next_arg(payload);
  handlers.on_dirs(enable, second ? exits_mask_from_word(second) : -1);
}

}  // namespace

int exits_mask_from_word(const char *word) {
  if (!word || !word[0]) return -1;
  char c1 = is_word_end(word[1]) ? 'A' : word[1];
  return ((word[0] - 'A') << 5) | (c1 - 'A');
}

void dispatch_tagged_data(brel_tag_handlers &h, const char *tag, const char *payload, int length) {
  if (!tag) return;
  if (!payload) payload = "";
  if (strcmp(tag, "login") == 0) {
    text_buffer name;
    name.copy_line(payload);
    h.on_login(name.c_str());
  } else if (strcmp(tag, "map") == 0) {
    h.on_map(payload, length);
  } else if (strcmp(tag, "walkfail") == 0) {
    h.on_walkfail(payload, length);
  } else if (strcmp(tag, "dirs") == 0) {
    dispatch_dirs(h, payload);
  } else if (strcmp(tag, "areaname") == 0) {
    h.on_areaname(payload);
  } else if (strcmp(tag, "combat") == 0) {
    h.on_combat();
  } else if (strcmp(tag, "ncombat") == 0) {
    h.on_ncombat();
  } else if (strcmp(tag, "uuid") == 0) {
    h.on_uuid(payload);
  } else if (strcmp(tag, "enemyhp") == 0) {
    h.on_enemyhp(payload);
  } else if (strcmp(tag, "group") == 0) {
    h.on_group(payload);
  } else if (strcmp(tag, "xpp") == 0) {
    h.on_xpp(payload);
  } else if (strcmp(tag, "event") == 0) {
    dispatch_event(h, payload);
  } else if (strcmp(tag, "hp") == 0) {
    h.on_hp(payload);
  } else if (strcmp(tag, "sound") == 0) {
    if (h.system_audio_enabled()) h.on_sound(payload);
  } else if (strcmp(tag, "bclear") == 0) {
    h.on_bclear();
  } else if (strcmp(tag, "window_create") == 0) {
    h.on_window_create(payload);
  } else if (strcmp(tag, "append") == 0) {
    h.on_popup_append(payload);
  } else if (strcmp(tag, "unappend") == 0) {
    h.on_popup_unappend();
  } else if (strcmp(tag, "chdiv") == 0) {
    h.on_channel_divert(payload);
  } else if (strcmp(tag, "chudiv") == 0) {
    h.on_channel_undivert();
  } else if (strcmp(tag, "divert") == 0) {
    h.on_popup_divert(payload);
  } else if (strcmp(tag, "undivert") == 0) {
    h.on_popup_undivert();
  } else if (strcmp(tag, "config") == 0) {
    h.on_config(payload);
  } else if (strcmp(tag, "skystate") == 0) {
    h.on_skystate(payload);
  } else if (strcmp(tag, "icons") == 0) {
    h.on_icons(payload);
  } else if (tag[0] == 'b' && tag[1] == 'f' && number_after(tag + 2) > 0) {
    h.on_fkey_button(number_after(tag + 2), payload);
  } else if (tag[0] == 'b' && number_after(tag + 1) > 0) {
    h.on_hint_button(number_after(tag + 1), payload);
  } else if (get_debug_level() > 1) {
    debug_print("Warning in brel_mw::process_tagged_data(), no handler for tag '%s'.\n", tag);
  }
}
