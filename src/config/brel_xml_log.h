// Messages of the XML reader and writer: written with a line break, only when the
// debug level is above 0.
#pragma once

void xml_log(const char *text);
void xml_logf(const char *format, ...) __attribute__((format(printf, 1, 2)));
