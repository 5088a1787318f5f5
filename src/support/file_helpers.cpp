/*
 * Creates directory trees, tests a directory by making a file in it, and takes an exclusive lock
 * on a file. The writability test first builds the tree, then creates and removes its probe. A
 * lock handle is the open descriptor itself, so it must stay open while the lock is wanted and be
 * released once.
 */
#include "support/file_helpers.h"

#include <cerrno>
#include <string>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/debug_log.h"

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

void note_failure(std::string *failed_path, const std::string &path) {
  if (failed_path) failed_path->append(path);
}

bool make_one(const std::string &dir, int permission_bits) {
  if (mkdir(dir.c_str(), (mode_t)permission_bits) == 0) return true;
  // A plain file of that name also gives EEXIST, so the existing entry counts only if it is a
  // directory or a link to one.
  if (errno != EEXIST) return false;
  struct stat st;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// For "/a/b/c" this makes /a and /a/b but not c; "/a/b/c/" makes all three. Directories made
// before a failure are left in place.
int brel_recursive_mkdir(const char *path, int permission_bits, std::string *failed_path) {
  if (!path) {
    debug_report("Error in brel_recursive_mkdir(), NULL path.", DEBUG_CAT_ERROR2);
    return 0;
  }
  std::string built;
  size_t i = 0;
  size_t length = std::char_traits<char>::length(path);
  if (length >= 2 && is_separator(path[0]) && is_separator(path[1])) {
    // A network share: the server part is the root, and something must follow it.
    i = 2;
    while (i < length && !is_separator(path[i])) i++;
    if (i >= length || i == 2) {
      note_failure(failed_path, path);
      return 0;
    }
    built = "//" + std::string(path + 2, i - 2) + "/";
    i++;
  } else if (length >= 1 && is_separator(path[0])) {
    built = "/";
    i = 1;
  }
  // A drive prefix such as C: is an ordinary directory name here.
  size_t start = i;
  for (; i < length; i++) {
    if (!is_separator(path[i])) continue;
    // Doubled separators give an empty part, which is skipped.
    if (i > start) {
      built.append(path + start, i - start);
      if (!make_one(built, permission_bits)) {
        note_failure(failed_path, built);
        return 0;
      }
      built.push_back('/');
    }
    start = i + 1;
  }
  return 1;
}

int brel_create_and_check_writeable_directory(const char *dir, int permission_bits, std::string *failed_path) {
  if (!dir) {
    debug_report("Error in brel_create_and_check_writeable_directory(), NULL path.", DEBUG_CAT_ERROR2);
    return 0;
  }
  std::string d(dir);
  // The added slash has the last part of dir created too. An empty dir means the current
  // directory, which needs no creating.
  if (!d.empty() && !brel_recursive_mkdir((d + "/").c_str(), permission_bits, failed_path)) return 0;
  std::string probe = d.empty() ? "xx-rw-test.qqq" : d + "/xx-rw-test.qqq";
  // Really creating a file also catches cases that permission bits do not show, such as a
  // read-only mount. A link at the probe's name fails rather than having its target truncated.
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    note_failure(failed_path, probe);
    return 0;
  }
  close(fd);
  unlink(probe.c_str());
  return 1;
}

lock_file_handle lock_file_acquire(const char *path) {
  if (!path) return invalid_lock_file_handle;
  // Truncate only once the lock is ours, so a second opener cannot clobber the holder's file.
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return invalid_lock_file_handle;
  // Zeroing the structure matters: the open-file-description commands require l_pid to be 0.
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  // A lock may reach past the end of the file, so this range works on an empty one. F_OFD_SETLK
  // does not wait but fails at once when another holder has the range.
  lock.l_len = 256;
  // Open-file-description locks also exclude a second acquire within this process.
  if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    close(fd);
    return invalid_lock_file_handle;
  }
  if (ftruncate(fd, 0) != 0) {
    // An untruncated lock file still locks.
  }
  return fd;
}

void lock_file_release(lock_file_handle handle) {
  if (handle == invalid_lock_file_handle) return;
  struct flock lock = {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 256;
  // Unlocking explicitly frees the lock even if a forked child still holds a copy of the
  // descriptor, which close alone would not do.
  fcntl(handle, F_OFD_SETLK, &lock);
  close(handle);
}
