/*
 * Forwards XML reader and writer messages to the debug log, formatting them first when they take
 * arguments.
 */
#include "config/brel_xml_log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "support/debug_log.h"

void xml_log(const char *text) {
  if (get_debug_level() > 0) debug_print("%s\n", text);
}

void xml_logf(const char *format, ...) {
  if (get_debug_level() <= 0) return;
  va_list args;
  va_start(args, format);
  // Measuring the length uses up an argument list, so it gets a copy and args stays fresh for the
  // real formatting.
  va_list copy;
  va_copy(copy, args);
  int length = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? (size_t)length : 0, '\0');
  if (length > 0) vsnprintf(text.data(), (size_t)length + 1, format, args);
  va_end(args);
  debug_print("%s\n", text.c_str());
}
