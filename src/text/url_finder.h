// Finds the web address under a click in a line of game text. Plain text
// only: nothing here opens anything.
#pragma once

#include <string>
#include <string_view>

// The address around character index click of text. On success address holds
// it and first/last its inclusive character range in text.
bool find_url_at(std::string_view text, int click, std::string *address, int *first, int *last);

// Whether a candidate taken from text reads like a web address.
bool looks_like_url(std::string_view candidate);
