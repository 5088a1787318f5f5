/*
 * Filters messages by level and appends them to a log file that is opened when first needed. One
 * program-wide state, guarded by a recursive lock, holds the stream and the name to open: either
 * an explicit path or a bare name tried in a list of fallback directories. Setting one kind of
 * name clears the other, and names can be set only while no file is open. A failed open is
 * remembered, so later messages are dropped without a retry until a name is set or an open is
 * asked for directly.
 */
#include "support/debug_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/file_helpers.h"

namespace {

struct debug_log_state {
  // Recursive because functions holding the lock report through debug_report, which takes it again
  // in debug_print.
  std::recursive_mutex lock;
  char *explicit_path = nullptr;
  char *autoopen_name = nullptr;
  bool open_failed = false;
  FILE *file = nullptr;
  int level = 1;
};

// Built on first use, so code that logs during static initialisation finds it ready.
debug_log_state &state() {
  static debug_log_state s;
  return s;
}

char *copy_or_null(const char *text) { return text ? strdup(text) : nullptr; }

// The old text is freed before the new one is copied, so text must not point into the slot being
// replaced.
void replace(char *&slot, const char *text) {
  free(slot);
  slot = copy_or_null(text);
}

struct fallback_dir {
  std::string path;
  bool shared;  // a directory other users can write: no symbolic links, our own file only
};

// With only HOME=/home/u set the order is /home/u/.local/state, /home/u, /tmp, /var/tmp. The last
// two are added unconditionally, so the list is never empty, and without HOME and XDG_STATE_HOME
// it starts with a shared directory.
std::vector<fallback_dir> fallback_directories() {
  std::vector<fallback_dir> dirs;
  const char *home = getenv("HOME");
  const char *state_home = getenv("XDG_STATE_HOME");
  if (state_home && *state_home)
    dirs.push_back({state_home, false});
  else if (home && *home)
    dirs.push_back({std::string(home) + "/.local/state", false});
  if (home && *home) dirs.push_back({home, false});
  const char *tmpdir = getenv("TMPDIR");
  if (tmpdir && *tmpdir) dirs.push_back({tmpdir, true});
  dirs.push_back({"/tmp", true});
  dirs.push_back({"/var/tmp", true});
  return dirs;
}

// Compares text only and wants a slash right after the directory: /tmp/a.log counts as inside
// /tmp, /tmpfiles/a.log does not.
bool path_in_shared_directory(const std::string &path) {
  for (const fallback_dir &d : fallback_directories())
    if (d.shared && path.size() > d.path.size() && path.compare(0, d.path.size(), d.path) == 0 &&
        path[d.path.size()] == '/')
      return true;
  return false;
}

FILE *open_for_append(const char *path) {
  bool shared = path_in_shared_directory(path);
  int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
  // With this flag open fails on a symbolic link at the log's name, so nothing is appended to
  // whatever file the link names.
  if (shared) flags |= O_NOFOLLOW;
  int fd = open(path, flags, 0600);
  if (fd < 0) return nullptr;
  struct stat st;
  // O_CREAT also accepts something that already exists, so its type and, in a shared directory,
  // its owner are checked. Asking the descriptor rather than the path makes sure the file checked
  // is the file written.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (shared && st.st_uid != geteuid())) {
    close(fd);
    return nullptr;
  }
  FILE *f = fdopen(fd, "ab");
  // When fdopen fails the descriptor still belongs to this function; otherwise fclose closes it
  // with the stream.
  if (!f) close(fd);
  return f;
}

void write_locked(const char *text) {
  debug_log_state &s = state();
  if (!s.file) return;
  fputs(text, s.file);
  // Flushing each message means that a crash does not lose text still sitting in the stdio buffer.
  fflush(s.file);
}

void try_open_locked() {
  debug_log_state &s = state();
  if (s.file) {
    debug_report("Error in brel_client_try_open_debug_logfile(), logfile already open.", DEBUG_CAT_ERROR2);
    return;
  }
  s.file = s.explicit_path ? open_for_append(s.explicit_path) : nullptr;
  std::string note;
  if (s.file) {
    s.open_failed = false;
    note = std::string("brel_client_try_open_debug_logfile() opened logfile '") + s.explicit_path + "'";
  } else {
    // This must be set before the report below, which comes back through lazy_open_locked. With
    // the flag still clear and a path set, that would try the same open again without end.
    s.open_failed = true;
    note = std::string("brel_client_try_open_debug_logfile() failed to open logfile '") +
           (s.explicit_path ? s.explicit_path : "(null)") + "'";
  }
  debug_report(note.c_str(), DEBUG_CAT_NOTE);
}

void lazy_open_locked() {
  debug_log_state &s = state();
  if (s.file || s.open_failed) return;
  if (s.explicit_path) {
    try_open_locked();
    return;
  }
  if (!s.autoopen_name) return;
  std::vector<fallback_dir> dirs = fallback_directories();
  // Only the first directory is created, and only if it is private. The added slash matters, as
  // brel_recursive_mkdir makes just the parts that a separator follows.
  if (!dirs.empty() && !dirs[0].shared) brel_recursive_mkdir((dirs[0].path + "/").c_str(), 0700, nullptr);
  for (const fallback_dir &d : dirs) {
    std::string candidate = d.path + "/" + s.autoopen_name;
    // The candidate becomes the explicit path, so get_debug_logfile_name gives the file in use, or
    // the last one tried when all fail.
    replace(s.explicit_path, candidate.c_str());
    try_open_locked();
    if (s.file) return;
  }
}

// At level 0 nothing passes, at 1 and 2 everything but notes, from 3 on notes too. A category that
// combines the note bit with others is treated as a note.
bool category_allowed(int category) {
  int level = state().level;
  return (category & DEBUG_CAT_NOTE) ? level >= 3 : level >= 1;
}

void vreport(int category, const char *format, va_list args) {
  if (!category_allowed(category)) return;
  char buffer[8192];
  // The reduced size leaves room for the line feed: at most 8190 characters, then the feed and the
  // terminator fill the 8192 bytes. Longer messages are cut.
  vsnprintf(buffer, sizeof buffer - 1, format, args);
  strcat(buffer, "\n");
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  lazy_open_locked();
  write_locked(buffer);
}

}  // namespace

int get_debug_level() { return state().level; }
void set_debug_level(int level) { state().level = level; }

// No level test applies here, so callers do their own. Text goes straight to the stream and has no
// length limit, unlike in vreport.
void debug_print(const char *format, ...) {
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  lazy_open_locked();
  if (!state().file) return;
  va_list args;
  va_start(args, format);
  vfprintf(state().file, format, args);
  va_end(args);
  fflush(state().file);
}

void debug_report(const char *text, int category) {
  if (!category_allowed(category)) return;
  debug_print("%s\n", text ? text : "(null)");
}

void debug_reportf(int category, const char *format, ...) {
  va_list args;
  va_start(args, format);
  vreport(category, format, args);
  va_end(args);
}

void brel_client_set_autoopen_debug_logfile_name(const char *name) {
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  debug_log_state &s = state();
  if (s.file) {
    debug_report("Error in brel_client_set_autoopen_debug_logfile_name(), logfile already open.", DEBUG_CAT_ERROR2);
    return;
  }
  // lazy_open_locked prefers an explicit path, so an old one would hide the new name. Clearing
  // open_failed allows a fresh attempt.
  replace(s.explicit_path, nullptr);
  s.open_failed = false;
  replace(s.autoopen_name, name);
}

void brel_client_set_debug_logfile_name(const char *path) {
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  debug_log_state &s = state();
  if (s.file) {
    debug_report("Error in brel_client_set_debug_logfile_name(), logfile already open.", DEBUG_CAT_ERROR2);
    return;
  }
  replace(s.autoopen_name, nullptr);
  s.open_failed = false;
  replace(s.explicit_path, path);
}

void brel_client_try_open_debug_logfile() {
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  try_open_locked();
}

void brel_client_debug_logfile_close() {
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  debug_log_state &s = state();
  if (!s.file) {
    debug_report("Error in brel_client_debug_logfile_close(), no logfile open.", DEBUG_CAT_ERROR2);
    return;
  }
  fclose(s.file);
  s.file = nullptr;
  replace(s.explicit_path, nullptr);
  replace(s.autoopen_name, nullptr);
  s.open_failed = false;
}

// Asking for the name may itself open the file, as the name can depend on which fallback directory
// works. The pointer is to the state's own copy, which is freed when a name is set or the log is
// closed.
const char *get_debug_logfile_name() {
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  lazy_open_locked();
  return state().explicit_path;
}

int debug_logfile_open_failed() {
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  lazy_open_locked();
  return state().open_failed ? 1 : 0;
}

int debug_logfile_is_open() { return state().file ? 1 : 0; }

int debug_log_fallback_directory_count() { return (int)fallback_directories().size(); }

// The result lives in per-thread storage and lasts until the same thread calls again. The list is
// rebuilt each time, so an index follows the current environment.
const char *debug_log_fallback_directory(int index) {
  static thread_local std::string result;
  std::vector<fallback_dir> dirs = fallback_directories();
  if (index < 0 || index >= (int)dirs.size()) return nullptr;
  result = dirs[index].path;
  return result.c_str();
}
