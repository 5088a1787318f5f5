/*
 * Turns a payload into a flash, a start colour and a chain of timed segments, and plays the
 * flashes tick by tick. parse() adds a flash and returns its length in ticks; step() is then
 * called once per tick, blends each running flash and merges the results into one colour. The tick
 * count from parse() and the way step() ends a segment must agree, or a caller relying on the
 * count would stop too early or too late.
 */
#include "text/brel_color_flash.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "support/debug_log.h"
#include "support/string_helpers.h"

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A duration word: a digit, or a sign and a digit, first.
bool read_duration(const char *word, int *out) {
  if (!word) return false;
  // A sign must be followed by a digit, so "+" alone is refused while "-5" passes and later counts
  // as no duration.
  const char *digits = (*word == '+' || *word == '-') ? word + 1 : word;
  if (*digits < '0' || *digits > '9') return false;
  return parse_number(word, out) == 1;
}

// Ticks a segment occupies: it always takes the step that finishes it.
int64_t segment_ticks(int duration) { return (int64_t)std::max(duration, 0) + 1; }

// from * left + to * done over duration, in 64 bits so that server-sized
// durations cannot overflow.
int blend(int from, int to, int64_t left, int64_t done, int64_t duration) {
  // The duration must be above 0; step() checks that. Going from 0 to 200 over 4 ticks with 1 done
  // gives (0 * 3 + 200 * 1) / 4 = 50.
  return (int)(((int64_t)from * left + (int64_t)to * done) / duration);
}
}  // namespace

rgb_color GetColorFromHexString(const char *s) {
  // Looks at no more than six characters, so the rest of the payload may follow directly.
  if (!s || strnlen(s, 6) < 6) {
    if (get_debug_level() > 1) debug_print("brel_textctrl::GetColorFromHexString() - string too short.\n");
    return color_black;
  }
  uint32_t value = 0;
  for (int i = 0; i < 6; ++i) {
    const int digit = hex_digit(s[i]);
    if (digit < 0) {
      if (get_debug_level() > 1) debug_print("brel_textctrl::GetColorFromHexString() - string doesn't appear to be hex.\n");
      return color_black;
    }
    value = value << 4 | (uint32_t)digit;
  }
  return rgb_color::from_rgb24(value);
}

int brel_color_flash::parse(const char *payload) {
  if (!payload) payload = "";
  while (is_blank(*payload)) ++payload;
  const char *end_word = next_arg(payload);
  const char *duration_word = end_word ? next_arg(end_word) : nullptr;
  int duration = 0;
  if (!read_duration(duration_word, &duration)) {
    if (get_debug_level() > 1) debug_print("brel_textctrl::parse_colorflash() - bad duration.\n");
    return 0;
  }
  flash added;
  added.from = GetColorFromHexString(payload);
  added.segments.push_back(segment{GetColorFromHexString(end_word ? end_word : ""), duration, 0});
  // Durations of 3 and 2 ticks add up to 4 + 3 = 7.
  int64_t total = segment_ticks(duration);
  for (const char *word = next_arg(duration_word); word; word = next_arg(word)) {
    const char *next_duration = next_arg(word);
    if (!read_duration(next_duration, &duration)) {
      if (get_debug_level() > 1) debug_print("brel_textctrl::parse_colorflash() - bad subsequent duration.\n");
      // Keeps the segments read so far; only a bad first duration rejects the whole flash.
      break;
    }
    added.segments.push_back(segment{GetColorFromHexString(word), duration, 0});
    total += segment_ticks(duration);
    // Moves onto the duration, so that the loop's next_arg() lands on the following colour.
    word = next_duration;
  }
  flashes_.push_front(std::move(added));
  // The sum is kept in 64 bits and capped here, because large durations could exceed an int.
  return (int)std::min<int64_t>(total, INT_MAX);
}

// A segment of duration 2 shows its start colour, then the halfway blend, then its end colour,
// which makes three steps. That is the extra tick counted by segment_ticks().
rgb_color brel_color_flash::step(rgb_color base) {
  int max_r = 0, max_g = 0, max_b = 0, count = 0;
  for (auto it = flashes_.begin(); it != flashes_.end();) {
    flash &f = *it;
    if (f.finished()) {
      it = flashes_.erase(it);
      continue;
    }
    segment &s = f.segments[f.current];
    ++count;
    const int64_t duration = s.duration;
    const int64_t left = duration - s.elapsed;
    // Without a positive duration the end colour is shown directly, which also avoids a division
    // by zero.
    rgb_color shown = s.to;
    if (duration > 0) {
      const int64_t done = duration - left;
      shown = rgb_color(blend(f.from.red, s.to.red, left, done, duration),
                        blend(f.from.green, s.to.green, left, done, duration),
                        blend(f.from.blue, s.to.blue, left, done, duration));
    }
    // Channels are compared separately: flashes at (200, 0, 0) and (0, 0, 150) show as (200, 0,
    // 150).
    max_r = std::max(max_r, shown.red);
    max_g = std::max(max_g, shown.green);
    max_b = std::max(max_b, shown.blue);
    if (left <= 0) {
      // The next segment fades from the colour this one ended on. After the last segment the flash
      // stays listed until the next step removes it.
      f.from = s.to;
      ++f.current;
    } else {
      ++s.elapsed;
    }
    ++it;
  }
  return count > 0 ? rgb_color(max_r, max_g, max_b) : base;
}
