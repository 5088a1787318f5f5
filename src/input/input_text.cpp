#include "input/input_text.h"

#include <vector>

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte offset where each character starts.
std::vector<size_t> character_starts(const std::string &text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); i++)
    if (!is_continuation((unsigned char)text[i]) || starts.empty()) starts.push_back(i);
  return starts;
}

bool is_plain(unsigned char c) { return (c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

long utf8_length(const std::string &text) { return (long)character_starts(text).size(); }

std::string utf8_slice(const std::string &text, long from, long to) {
  std::vector<size_t> starts = character_starts(text);
  long count = (long)starts.size();
  if (from < 0) from = 0;
  if (to > count) to = count;
  if (from >= to) return std::string();
  size_t begin = starts[from];
  size_t end = to < count ? starts[to] : text.size();
  return text.substr(begin, end - begin);
}

long line_break_before(const std::string &text, long position) {
  std::vector<size_t> starts = character_starts(text);
  if (position > (long)starts.size()) position = (long)starts.size();
  for (long i = position - 1; i >= 0; i--)
    if (text[starts[i]] == '\n') return i;
  return 0;
}

long line_break_after(const std::string &text, long position) {
  std::vector<size_t> starts = character_starts(text);
  long count = (long)starts.size();
  for (long i = position + 1; i < count; i++)
    if (i >= 0 && text[starts[i]] == '\n') return i;
  return count;
}

std::string plain_text_by_character(const std::string &text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++) {
    unsigned char c = (unsigned char)text[i];
    if (is_plain(c)) {
      plain.push_back((char)c);
    } else if (!is_continuation(c) || i == 0 || !((unsigned char)text[i - 1] & 0x80)) {
      plain.push_back('.');
    }
  }
  return plain;
}
