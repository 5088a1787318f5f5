/*
 * Finds an address by growing outwards from the clicked character, trimming punctuation at both
 * ends and testing what is left. The scan to the left stops early at a scheme, so text glued in
 * front of it stays out. Brackets dropped at the front are counted, so that only their closing
 * partners are dropped at the back. The outputs are written only on success.
 */
#include "text/url_finder.h"

namespace {

bool is_address_char(char ch) {
  const unsigned char c = (unsigned char)ch;
  if (c < 33 || c > 126) return false;
  switch (c) {
    case '!': case '"': case '\'': case '*': case '<': case '>': case '`': return false;
    default: return true;
  }
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool scheme_at(std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  return starts_with(rest, "http://") || starts_with(rest, "https://") || starts_with(rest, "ftp://");
}

bool is_lower(char ch) { return ch >= 'a' && ch <= 'z'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
bool is_port_lead(char ch) { return ch >= '1' && ch <= '9'; }

// ":" then a port without a leading zero, then the end or a '/'.
bool port_then_end(std::string_view u, size_t at) {
  if (at >= u.size() || u[at] != ':') return false;
  size_t i = at + 1;
  if (i >= u.size() || !is_port_lead(u[i])) return false;
  while (i < u.size() && is_digit(u[i])) ++i;
  return i == u.size() || u[i] == '/';
}

// A '.' at dot followed by two to four lowercase letters that end the host.
bool top_level_label_at(std::string_view u, size_t dot) {
  // Counting stops at four letters, so a longer label fails the end test below: after ".muse" in
  // ".museum" comes a 'u', not the end of the host.
  size_t letters = 0;
  while (letters < 4 && dot + 1 + letters < u.size() && is_lower(u[dot + 1 + letters])) ++letters;
  if (letters < 2) return false;
  const size_t after = dot + 1 + letters;
  return after == u.size() || u[after] == '/' || port_then_end(u, after);
}

// Bracket kinds counted while leading punctuation is skipped.
int bracket_kind(char ch) {
  switch (ch) {
    case '(': case ')': return 0;
    case '[': case ']': return 1;
    case '{': case '}': return 2;
    default: return -1;
  }
}

}  // namespace

bool looks_like_url(std::string_view u) {
  if (starts_with(u, "http://") || starts_with(u, "https://") || starts_with(u, "ftp://") || starts_with(u, "www."))
    return true;
  for (size_t i = 0; i < u.size(); ++i) {
    // A colon is accepted only in front of a digit from 1 to 9, which turns down ordinary text
    // such as "note:this".
    if (u[i] == ':' && (i + 1 >= u.size() || !is_port_lead(u[i + 1]))) return false;
    if (u[i] == '.' && i + 1 < u.size() && u[i + 1] == '.') return false;
  }
  for (size_t i = 0; i < u.size(); ++i) {
    if (u[i] == '.' && top_level_label_at(u, i)) return true;
  }
  return false;
}

bool find_url_at(std::string_view s, int click, std::string *address, int *first, int *last) {
  if (click < 0 || (size_t)click >= s.size() || !is_address_char(s[(size_t)click])) return false;
  const long length = (long)s.size();

  long start = click;
  while (start >= 0 && is_address_char(s[(size_t)start]) && !scheme_at(s, (size_t)start)) --start;
  // The scan stops either on the first letter of a scheme, which is kept, or one step too far, on
  // a delimiter or at -1, which is undone here.
  if (start < 0 || !scheme_at(s, (size_t)start)) ++start;

  long end = click;
  while (end + 1 < length && is_address_char(s[(size_t)end + 1])) ++end;

  int open[3] = {0, 0, 0};
  for (;;) {
    if (start >= end) break;
    const char ch = s[(size_t)start];
    if (ch == ',' || ch == '.' || ch == '?') {
      ++start;
      continue;
    }
    const int kind = bracket_kind(ch);
    if (kind < 0) break;
    open[kind] += (ch == '(' || ch == '[' || ch == '{') ? 1 : -1;
    ++start;
  }
  // A closing bracket skipped at the front counts down; at zero it lets nothing be trimmed at the
  // back.
  for (int &count : open) count = count < 0 ? 0 : count;

  while (end > start) {
    const char ch = s[(size_t)end];
    if (ch == '.' || ch == ',' || ch == '?') {
      --end;
      continue;
    }
    const int kind = bracket_kind(ch);
    if ((ch != ')' && ch != ']' && ch != '}') || open[kind] <= 0) break;
    --open[kind];
    --end;
  }

  // The click may have hit punctuation that was trimmed off and so lies outside the address.
  if (click < start || click > end) return false;
  // Without a scheme, an '@' before the last character reads as a mail address and is refused.
  if (!scheme_at(s, (size_t)start)) {
    for (long i = start; i < end; ++i) {
      if (s[(size_t)i] == '@') return false;
    }
  }
  const std::string_view candidate = s.substr((size_t)start, (size_t)(end - start + 1));
  if (candidate.find('.') == std::string_view::npos || !looks_like_url(candidate)) return false;
  if (address) address->assign(candidate);
  if (first) *first = (int)start;
  if (last) *last = (int)end;
  return true;
}
