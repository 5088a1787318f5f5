/*
 * Splits a list line into hash, size and name by walking one pointer across it, and separately
 * tests whether a name may be used as a path below the soundpack directory. Parsing does not apply
 * the name test; that is left to the caller.
 */
#include "updater/manifest_line.h"

#include <climits>
#include <cstring>

#include "config/brel_xml_log.h"

namespace {

bool is_space_or_tab(char c) { return c == ' ' || c == '\t'; }
bool is_field_end(char c) { return c == 0 || c == ' ' || c == '\t' || c == '\n'; }
bool is_hash_char(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

int syntax_error(const char *context, const char *what, const char *line) {
  xml_logf("Syntax error in %s - %s for line:", context, what);
  xml_logf("%s", line);
  return -1;
}

}  // namespace

int parse_manifest_line(const char *line, const char *context, manifest_entry *out) {
  const char *p = line;
  while (is_space_or_tab(*p)) ++p;
  if (*p == 0 || *p == '\n' || *p == '#') return 0;
  const char *hash = p;
  while (!is_field_end(*p)) ++p;
  size_t hash_length = (size_t)(p - hash);
  // Only the first ten characters are tested, as lowercase hex digits. The whole field is kept,
  // whatever follows them.
  bool hash_ok = hash_length >= 10;
  for (size_t i = 0; hash_ok && i < 10; ++i) hash_ok = is_hash_char(hash[i]);
  if (!hash_ok) return syntax_error(context, "bad or missing hash field", line);

  while (is_space_or_tab(*p)) ++p;
  const char *size_text = p;
  if (*p == '+' || *p == '-') ++p;
  bool size_ok = *p >= '0' && *p <= '9';
  long long size = 0;
  // The bound is tested after each digit, so size cannot overflow: 2147483648 is refused at its
  // last digit.
  for (; size_ok && *p >= '0' && *p <= '9'; ++p) {
    size = size * 10 + (*p - '0');
    if (size > INT_MAX) size_ok = false;
  }
  // A negative size can never match a file and would lift the download limit.
  if (size_ok && !is_field_end(*p)) size_ok = false;
  // With this test -0 passes as 0 and -5 is refused.
  if (size_ok && *size_text == '-' && size != 0) size_ok = false;
  if (!size_ok) return syntax_error(context, "bad or missing file size", line);

  while (is_space_or_tab(*p)) ++p;
  if (*p == 0 || *p == '\n') return syntax_error(context, "missing file name", line);
  // The name runs to the line feed, so spaces inside it are kept.
  const char *name_end = p + strcspn(p, "\n");
  out->hash.assign(hash, hash_length);
  out->size = (int)size;
  out->name.assign(p, name_end);
  return 1;
}

bool is_safe_soundpack_name(const std::string &name) {
  if (name.empty() || name[0] == '/') return false;
  if (name.find_first_of("\\:") != std::string::npos || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    // Only a whole component counts: a/../b is refused, a..b passes.
    std::string component = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (component == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // The updater's own files and the user's overrides are never replaced from outside.
  static const char *const reserved[] = {"update_manifest.lst", "update_exclude.lst", "download.lck"};
  for (const char *own : reserved)
    if (name == own) return false;
  // The slash belongs to the prefix: tmp/x is refused, tmpx passes.
  if (name.compare(0, 4, "tmp/") == 0 || name.compare(0, 7, "custom/") == 0) return false;
  return true;
}
