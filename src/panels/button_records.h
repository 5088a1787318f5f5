// The server's button records read into plain decisions: hint buttons from
// "b" + number, function-key buttons from "bf" + number. The panels apply them.
#pragma once

#include <string>

inline constexpr int hint_button_count = 12;
inline constexpr int fkey_button_count = 8;
// Labels and commands are kept to this many characters.
inline constexpr int button_text_limit = 400;

enum class button_record_action {
  set,      // show the label, send the command
  clear,    // the button becomes empty and hidden (hint) or reset (function key)
  ignore,   // dropped without a word
  bogus,    // a number outside the panel: a warning, nothing changes
};

struct button_record {
  button_record_action action = button_record_action::ignore;
  int number = 0;
  std::string label;
  std::string command;  // hint buttons only
};

// tag is the whole tag name ("b3", "b3t"), payload the record's text.
button_record read_hint_record(const char *tag, const char *payload);
// tag is the whole tag name ("bf3").
button_record read_fkey_record(const char *tag, const char *payload);

// The warnings for a bogus number, as logged (debug level above 1).
void warn_bogus_hint_number(int number);
void warn_bogus_fkey_number(int number);

// Cuts text to the first button_text_limit characters (null counts as empty).
std::string button_text(const char *text);
