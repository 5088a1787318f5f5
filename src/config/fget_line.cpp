#include "config/fget_line.h"

#include "config/brel_xml_log.h"

namespace {

// After a full buffer: true when the line ends right here (line feed, zero byte or
// end of file), consuming that end; carriage returns are dropped on the way.
bool line_ends_next(FILE *file) {
  for (;;) {
    int c = getc(file);
    if (c == EOF || c == '\n' || c == 0) return true;
    if (c == '\r') continue;
    ungetc(c, file);
    return false;
  }
}

}  // namespace

int fget_line(FILE *file, char *dest, int size) {
  // A buffer that cannot hold one byte would never make progress.
  if (!file || !dest || size < 2) return 0;
  int c = getc(file);
  if (c == EOF) return 0;
  int stored = 0;
  for (;; c = getc(file)) {
    if (c == EOF || c == '\n' || c == 0) break;
    if (c == '\r') continue;
    dest[stored++] = (char)c;
    if (stored == size - 1) {
      dest[stored] = 0;
      if (!line_ends_next(file)) xml_logf("Warning in fget_line(), string overflow.  String was:%s", dest);
      return stored + 1;
    }
  }
  dest[stored] = 0;
  return stored + 1;
}
