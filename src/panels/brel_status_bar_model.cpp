/*
 * Parses the skystate record and keeps the values the status bar displays. Parsing fills a local
 * record and hands it over at the end, so a failure leaves the caller's record untouched. The ping
 * average comes from a small ring of recent samples.
 */
#include "panels/brel_status_bar_model.h"

#include <algorithm>
#include <cstring>

#include "support/debug_log.h"
#include "support/string_helpers.h"

int parse_skystate(const char *payload, skystate_record &record) {
  skystate_record out;
  // Each flag reads '1' or '0' and moves on; any other character leaves the
  // flag off and is read again for the next flag.
  const char *p = payload;
  for (bool *flag : {&out.outdoors, &out.sky_visible, &out.overcast}) {
    if (*p == '1' || *p == '0') *flag = *p++ == '1';
  }
  // Starts again from the payload, not from p, so odd flag characters don't shift the later
  // fields.
  const char *terrain = next_arg(payload);
  if (!parse_number(terrain, &out.terrain)) {
    if (get_debug_level() > 1)
      debug_print("brel_status_bar::update_sky_display() - bad value for terrain field.\n");
    return 0;
  }
  const char *minute = next_arg(terrain);
  if (!parse_number(minute, &out.minute)) {
    if (get_debug_level() > 1)
      debug_print("brel_status_bar::update_sky_display() - bad value for current_minute.\n");
    return 0;
  }
  const char *text = next_arg(minute);
  if (!text) text = "";
  // Keeps the text up to the first newline, cut at max_time_text bytes.
  const size_t length = std::min(strcspn(text, "\n"), (size_t)status_bar_model::max_time_text);
  out.time_text.assign(text, length);
  record = std::move(out);
  return 1;
}

void status_bar_model::reset() {
  ping_average = ping_samples = ping_ring_index = 0;
  std::fill(std::begin(ping_ring), std::end(ping_ring), 0);
  time_text.clear();
  time_color = time_color_after_reset;
  std::fill(std::begin(icons), std::end(icons), false);
}

void status_bar_model::add_ping_sample(int milliseconds) {
  ping_ring[ping_ring_index] = milliseconds;
  ping_samples = std::min(ping_samples + 1, ping_ring_size);
  ping_ring_index = (ping_ring_index + 1) % ping_ring_size;
  int64_t sum = 0;
  // The ring fills from slot 0, so the first ping_samples slots are the valid ones. Samples 100
  // and 200 average to 150; a fifth sample overwrites the first.
  for (int i = 0; i < ping_samples; i++) sum += ping_ring[i];
  ping_average = (int)(sum / ping_samples);
}

void status_bar_model::set_icons(const char *payload) {
  const size_t length = strlen(payload);
  // The length test comes first so that a short payload isn't read past its end; icons without a
  // character go off.
  for (int i = 0; i < icon_count; i++) icons[i] = length > (size_t)i && payload[i] == '1';
}

void status_bar_model::apply_skystate(const skystate_record &record) {
  time_text = record.time_text;
  time_color = time_color_from_server;
}
