/*
 * Reads whitespace-separated numbers from record text, moving the caller's cursor past each word.
 */
#include "panels/brel_status_fields.h"

#include <cstdint>

#include "support/string_helpers.h"

int leading_int(const char *text) {
  const char *p = skip_field_blanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; p++) {
    value = value * 10 + (*p - '0');
    // Holding the value at 2147483648 stops long digit runs from overflowing, yet still lets
    // -2147483648 through.
    if (value > (int64_t)INT32_MAX + 1) value = (int64_t)INT32_MAX + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return (int)value;
}

const char *skip_field_blanks(const char *text) {
  while (is_blank(*text)) text++;
  return text;
}

bool read_int_field(const char *&text, int *value) {
  const char *p = skip_field_blanks(text);
  // On failure neither the cursor nor the value is touched.
  if (!*p) return false;
  *value = leading_int(p);
  while (!is_word_end(*p)) p++;
  text = p;
  return true;
}
