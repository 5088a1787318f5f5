// Saving a display's scrollback from its render list, as an HTML page that
// keeps the colours or as plain text. The writers check every write; saving
// goes through a temporary file, so a failed save never leaves a partial log
// under the chosen name.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

class brel_render_list_chain;

enum class brel_log_format { html, plain };

// The style class of a run ("bred", "dyellow", "white", ...; "bogus" for a code
// outside the colour table).
const char *render_get_html_color(int color_code, int attributes);

// Write one complete document (or the plain text) to file. now stamps the HTML
// title. true only when every write succeeded.
bool write_html_log(std::FILE *file, const brel_render_list_chain &runs, std::time_t now);
bool write_plain_log(std::FILE *file, const brel_render_list_chain &runs);

enum class brel_log_save_result { saved, open_failed, write_failed };

// Writes the log to path through a temporary file renamed over it at the end.
// Unless saved, nothing new is left under path (an old file there stays).
brel_log_save_result save_log_file(const char *path, const brel_render_list_chain &runs, brel_log_format format,
                                   std::time_t now);

// The scrollback's report of a save: success names the format, failure says
// the log was not saved.
std::string log_save_report(const char *path, brel_log_format format, brel_log_save_result result);

// The 24-character local time of the HTML title ("Wed Jun 30 21:49:08 1993").
std::string log_time_stamp(std::time_t now);
