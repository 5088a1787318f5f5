/*
 * Compares and steps through words where they stand in a longer text, without copying them: a word
 * is just a pointer, and its end is found by is_word_end. Results such as next_arg's therefore
 * point into the caller's text and last only as long as it does. The text_buffer methods and the
 * copies below cut what does not fit and keep the result terminated.
 */
#include "support/string_helpers.h"

#include <cstdlib>
#include <cstring>

#include "support/debug_log.h"
#include "support/text_buffer.h"

// text_ has one byte more than capacity, so the closing zero fits even when the text is cut.
void text_buffer::append(const char *text) {
  if (!text) text = "(null)";
  while (*text && length_ < capacity) text_[length_++] = *text++;
  text_[length_] = 0;
}

void text_buffer::append_char(char c) {
  if (length_ >= capacity) return;
  text_[length_++] = c;
  text_[length_] = 0;
}

// The buffer is emptied first, so null leaves it empty, and text must not point into this same
// buffer.
void text_buffer::copy_line(const char *text) {
  clear();
  if (!text) return;
  while (*text && *text != '\n' && length_ < capacity) text_[length_++] = *text++;
  text_[length_] = 0;
}

// For "say hello you" the result is "hello you": the rest of the text, not the second word alone.
const char *next_arg(const char *text) {
  if (!text) {
    debug_report("Error in next_arg(), NULL pointer passed in.", DEBUG_CAT_NOTE);
    return nullptr;
  }
  while (is_blank(*text)) text++;
  while (!is_word_end(*text)) text++;
  while (is_blank(*text)) text++;
  return *text ? text : nullptr;
}

int word_equal(const char *a, const char *b) {
  if (!a || !b) return 0;
  for (int i = 0; i < 400; i++) {
    bool end_a = is_word_end(a[i]), end_b = is_word_end(b[i]);
    // Both words must end together: "Look north" equals "look", but "loo" does not. Two empty
    // words are equal.
    if (end_a || end_b) return end_a && end_b;
    if (fold_case(a[i]) != fold_case(b[i])) return 0;
  }
  // Words that agree for 400 characters count as equal; abbrev_match returns 0 at the same limit.
  return 1;
}

int abbrev_match(const char *text, const char *keyword, int minimum) {
  if (!text || !keyword) return 0;
  if (minimum <= 0) minimum = 1;
  for (int i = 0; i < 400; i++) {
    if (is_word_end(text[i])) {
      if (i == 0) return 0;
      // With keyword "north", "no" gives 2 for a minimum of 2 and 0 for a minimum of 3. With
      // keyword "no" it gives 2 whatever the minimum.
      return (i >= minimum || keyword[i] == 0) ? i : 0;
    }
    if (keyword[i] == 0 || fold_case(text[i]) != fold_case(keyword[i])) return 0;
  }
  return 0;
}

int prefix_match(const char *text, const char *keyword) { return abbrev_match(text, keyword, 0); }

int word_in_list(const char *word, const char *list) {
  if (!word || !list) return 0;
  const char *p = list;
  while (is_blank(*p)) p++;
  while (*p) {
    // p stands on a non-blank character here, so an empty word matches nothing in the list.
    if (word_equal(word, p)) return 1;
    while (!is_word_end(*p)) p++;
    while (is_blank(*p)) p++;
  }
  return 0;
}

int parse_number(const char *text, int *out) {
  if (!text || !out) return 0;
  const char *p = text;
  bool starts = (*p >= '0' && *p <= '9') || *p == '+' || (*p == '-' && p[1] >= '0' && p[1] <= '9');
  if (!starts) return 0;
  long value = strtol(p, nullptr, 10);  // saturates instead of overflowing
  if (value > 2147483647L) value = 2147483647L;
  // Written as a subtraction because 2147483648 does not fit a 32-bit long.
  if (value < -2147483647L - 1) value = -2147483647L - 1;
  *out = (int)value;
  return 1;
}

int safe_strcpy(char *destination, const char *source, int size) {
  if (!destination) {
    debug_report("Error in safe_strcpy(), NULL dest.", DEBUG_CAT_ERROR2);
    return 0;
  }
  if (size <= 0) {
    debug_report("Error in safe_strcpy(), dest too short.", DEBUG_CAT_ERROR2);
    return 0;
  }
  if (!source) {
    destination[0] = 0;
    debug_report("Error in safe_strcpy(), NULL src.", DEBUG_CAT_ERROR2);
    return 0;
  }
  size_t length = strlen(source);
  // The terminator needs a byte as well: with size 4, "abc" fits, while "abcd" leaves "abc" and
  // returns 0.
  if (length >= (size_t)size) {
    memcpy(destination, source, size - 1);
    destination[size - 1] = 0;
    debug_reportf(DEBUG_CAT_ERROR2, "Error in safe_strcpy(), src overflow. String was: ->%s<-", source);
    return 0;
  }
  memcpy(destination, source, length + 1);
  return 1;
}

static bool is_plain(unsigned char c) { return (c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r'; }

std::string to_plain_text(const char *text) {
  std::string result;
  if (!text) return result;
  // Each byte is judged alone, so a character of several UTF-8 bytes becomes several dots.
  for (const unsigned char *p = (const unsigned char *)text; *p; p++) result.push_back(is_plain(*p) ? (char)*p : '.');
  return result;
}

void to_plain_text_in_place(char *text) {
  if (!text) return;
  for (unsigned char *p = (unsigned char *)text; *p; p++)
    if (!is_plain(*p)) *p = '.';
}

// The copy comes from malloc through strdup, so it must go back through free_text or free, not
// delete.
char *copy_text(const char *text) { return text ? strdup(text) : nullptr; }

// Takes the pointer's address so that it can be nulled; a second call then does nothing.
void free_text(char **text) {
  if (!text || !*text) return;
  free(*text);
  *text = nullptr;
}
