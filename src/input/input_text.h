// Character-position helpers for the input line's UTF-8 text. The toolkit
// control counts positions in characters, so the line's logic does too.
#pragma once

#include <string>

// Number of characters (UTF-8 sequences) in text.
long utf8_length(const std::string &text);
// The characters from position from up to (not including) position to.
std::string utf8_slice(const std::string &text, long from, long to);
// Position of the last line break before position, or 0 when there is none.
long line_break_before(const std::string &text, long position);
// Position of the first line break after the character at position, or the
// end when there is none.
long line_break_after(const std::string &text, long position);
// The plain text conversion, one '.' for each character outside 32..126 other
// than tab, line feed and carriage return (a multi-byte character counts once).
std::string plain_text_by_character(const std::string &text);
