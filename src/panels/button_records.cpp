/*
 * Turns a record's tag and payload into a button_record without touching any panel. Both readers
 * first check the tag's prefix, then the number's range, and look at the payload last, so a bad
 * number is reported as bogus whatever the text says. A tag with the wrong prefix leaves the
 * default action, ignore. Logging a bogus number is left to the caller through the two warning
 * functions.
 */
#include "panels/button_records.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "support/debug_log.h"
#include "support/text_buffer.h"

namespace {

// The leading decimal number of text (0 without digits); digits_end is set past them.
int leading_number(const char *text, const char **digits_end) {
  long long value = 0;
  const char *p = text;
  while (isdigit((unsigned char)*p)) {
    // Past INT_MAX further digits are consumed but not added, so value stays far inside long long
    // and digits_end still lands after the whole number.
    if (value < INT_MAX) value = value * 10 + (*p - '0');
    p++;
  }
  *digits_end = p;
  return value > INT_MAX ? INT_MAX : (int)value;
}

// The payload up to its first line feed, at most 5999 characters.
std::string first_line(const char *payload) {
  text_buffer line;
  line.copy_line(payload);
  return line.c_str();
}

}  // namespace

std::string button_text(const char *text) {
  if (!text) return std::string();
  // strnlen stops at the limit, so a long text is not scanned to its end.
  return std::string(text, strnlen(text, button_text_limit));
}

button_record read_hint_record(const char *tag, const char *payload) {
  button_record out;
  if (!tag || tag[0] != 'b') return out;
  if (!payload) payload = "";
  const char *after = nullptr;
  out.number = leading_number(tag + 1, &after);
  // Tag "b" has no digits and reads as 0, hence bogus. So does "bf3", which therefore has to go to
  // read_fkey_record.
  if (out.number < 1 || out.number > hint_button_count) {
    out.action = button_record_action::bogus;
    return out;
  }
  // This comes after the range check: "b3t" is ignored, but "b99t" is bogus.
  if (*after == 't') return out;
  const char *line_feed = strchr(payload, '\n');
  // "Look\nlook north" sets label "Look" and command "look north", while "Look" or "Look\n" clears
  // the button. The command keeps any later line feeds.
  if (line_feed && line_feed[1]) {
    out.action = button_record_action::set;
    out.label = button_text(first_line(payload).c_str());
    out.command = button_text(line_feed + 1);
  } else {
    out.action = button_record_action::clear;
  }
  return out;
}

button_record read_fkey_record(const char *tag, const char *payload) {
  button_record out;
  if (!tag || tag[0] != 'b' || tag[1] != 'f') return out;
  if (!payload) payload = "";
  const char *after = nullptr;
  out.number = leading_number(tag + 2, &after);
  // Numbers 9 to 12 are dropped silently; without this line they would fall to the bogus case
  // below.
  if (out.number >= 9 && out.number <= 12) return out;
  if (out.number < 1 || out.number > fkey_button_count) {
    out.action = button_record_action::bogus;
    return out;
  }
  while (*payload == '\n') payload++;
  // Leading line feeds are already skipped, so a payload made of nothing else clears the button
  // too.
  if (!*payload) {
    out.action = button_record_action::clear;
    return out;
  }
  out.action = button_record_action::set;
  out.label = button_text(first_line(payload).c_str());
  return out;
}

void warn_bogus_hint_number(int number) {
  if (get_debug_level() > 1)
    debug_print(
        "Warning in brel_hint_buttons::setup_button(), requested button number %d is bogus.  Ignoring.\n",
        number);
}

void warn_bogus_fkey_number(int number) {
  if (get_debug_level() > 1)
    debug_print(
        "Warning in brel_fkey_manager::setup_button(), requested button number %d is bogus.  Ignoring.\n",
        number);
}
