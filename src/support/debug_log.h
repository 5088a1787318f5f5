// The debug log: a plain text file opened for appending on first use, written
// from the user-interface thread and the updater thread, one flush per message.
#pragma once

// Message categories for debug_report.
enum : int {
  DEBUG_CAT_RESOURCE = 0x1,
  DEBUG_CAT_ERROR = 0x2,
  DEBUG_CAT_ERROR2 = 0x4,
  DEBUG_CAT_WARN8 = 0x8,
  DEBUG_CAT_WARN = 0x10,
  DEBUG_CAT_WARN20 = 0x20,
  DEBUG_CAT_WARN40 = 0x40,
  DEBUG_CAT_WARN80 = 0x80,
  DEBUG_CAT_NOTE = 0x100,
};

int get_debug_level();
void set_debug_level(int level);

// Writes the formatted text (no prefix, caller supplies the line feed).
void debug_print(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Writes text plus a line feed when the category's threshold is met:
// 0x100 needs level 3, every other category level 1.
void debug_report(const char *text, int category);
// The same for a formatted text.
void debug_reportf(int category, const char *format, ...) __attribute__((format(printf, 2, 3)));

void brel_client_set_autoopen_debug_logfile_name(const char *name);
void brel_client_set_debug_logfile_name(const char *path);
void brel_client_try_open_debug_logfile();
void brel_client_debug_logfile_close();
const char *get_debug_logfile_name();
int debug_logfile_open_failed();
int debug_logfile_is_open();

// Directories tried, in order, for the auto-open name (built from the environment).
int debug_log_fallback_directory_count();
const char *debug_log_fallback_directory(int index);
