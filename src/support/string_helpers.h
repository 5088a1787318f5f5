// Word-oriented parsing of commands and payloads, checked copies and the plain
// text conversion. A word ends at a space, tab, line feed or the end of the
// text; letter case is folded for A to Z only.
#pragma once

#include <string>

inline bool is_word_end(char c) { return c == 0 || c == ' ' || c == '\t' || c == '\n'; }
inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
inline char fold_case(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

// The second word of text (blanks before it skipped), or null when nothing follows.
const char *next_arg(const char *text);
// 1 when the first words of a and b are equal ignoring case.
int word_equal(const char *a, const char *b);
// Length of text's first word when it is a leading part of keyword at least
// minimum long (or the whole keyword); 0 otherwise.
int abbrev_match(const char *text, const char *keyword, int minimum);
int prefix_match(const char *text, const char *keyword);
// 1 when the first word of word equals any word of the blank-separated list.
int word_in_list(const char *word, const char *list);
// 1 and the value when text starts with a digit, '+', or '-' and a digit.
int parse_number(const char *text, int *out);
int safe_strcpy(char *destination, const char *source, int size);

// Characters 32..126, tab, line feed and carriage return stay; every other becomes '.'.
std::string to_plain_text(const char *text);
void to_plain_text_in_place(char *text);

char *copy_text(const char *text);
void free_text(char **text);
