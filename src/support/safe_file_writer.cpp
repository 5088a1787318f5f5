/*
 * Fills a hidden temporary file beside the target and puts it in place with one rename, so a
 * reader of the target finds either the old contents or the new. open picks the names and creates
 * the stream, the caller writes through that stream, and commit or abort ends the round. Both
 * leave the stream null and the temporary path empty, so the same writer can be opened again.
 * remove_stale_temp_files works apart from any writer and knows leftovers only by the shape of
 * their names.
 */
#include "support/safe_file_writer.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/debug_log.h"

namespace {

// A temporary file is "." + the target's name + temp_marker + temp_suffix,
// whose X's mkostemp replaces.
constexpr char temp_marker[] = ".tmp-";
constexpr char temp_suffix[] = "XXXXXX";

std::string directory_of(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" has its slash at 0, where substr would give an empty string, so the root is returned by
  // name. "a/b" gives "a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_name_of(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The rename itself only lasts once the directory entry is on disk.
void sync_directory(const std::string &dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// ".NAME.tmp-XXXXXX" as open makes it: six letters or digits from mkostemp.
bool is_temp_file_name(const char *name) {
  const size_t length = strlen(name);
  constexpr size_t marker_length = sizeof temp_marker - 1, suffix_length = sizeof temp_suffix - 1;
  // The shortest match is 13 characters: the dot, one character of a name, 5 of marker and 6 of
  // suffix. This also keeps the pointers below inside name.
  if (name[0] != '.' || length < 2 + marker_length + suffix_length) return false;
  const char *suffix = name + length - suffix_length;
  if (memcmp(suffix - marker_length, temp_marker, marker_length) != 0) return false;
  for (size_t i = 0; i < suffix_length; ++i)
    if (!isalnum((unsigned char)suffix[i])) return false;
  return true;
}

}  // namespace

int remove_stale_temp_files(const std::string &dir, time_t not_after) {
  DIR *listing = opendir(dir.c_str());
  if (!listing) return 0;
  int removed = 0;
  while (dirent *entry = readdir(listing)) {
    if (!is_temp_file_name(entry->d_name)) continue;
    struct stat info;
    const std::string path = dir + "/" + entry->d_name;
    // lstat does not follow links, so a symbolic link with a matching name is not a regular file
    // and stays.
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_mtime > not_after) continue;
    if (unlink(path.c_str()) == 0) {
      ++removed;
      if (get_debug_level() > 1) debug_print("Removed the unfinished save '%s'.\n", path.c_str());
    }
  }
  closedir(listing);
  return removed;
}

safe_file_writer::~safe_file_writer() { abort(); }

int safe_file_writer::open(const char *path) {
  // Opening again before commit drops the unfinished file, so neither its stream nor its name is
  // lost track of.
  abort();
  if (!path || !*path) {
    debug_report("Error in safe_file_writer::open(), no path.", DEBUG_CAT_ERROR2);
    return 0;
  }
  target_ = path;
  // The same directory is used because rename cannot cross file systems. For "cfg/a.txt" this is
  // "cfg/.a.txt.tmp-XXXXXX"; mkostemp overwrites the X's in place, so temp then holds the real
  // name.
  std::string temp = directory_of(target_) + "/." + base_name_of(target_) + temp_marker + temp_suffix;
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    if (get_debug_level() > 0)
      debug_print("Error in safe_file_writer::open(), cannot create '%s': %s.\n", temp.c_str(), strerror(errno));
    return 0;
  }
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    unlink(temp.c_str());
    return 0;
  }
  temp_path_ = temp;
  return 1;
}

int safe_file_writer::commit() {
  if (!file_) return 0;
  // fsync covers only what the kernel already has, so the stream's own buffer must be flushed
  // first. ferror catches a write by the caller that failed earlier.
  bool written = fflush(file_) == 0 && !ferror(file_);
  bool synced = written && fsync(fileno(file_)) == 0;
  // Closing happens even after a failure, to release the descriptor, and its own result counts
  // too.
  bool closed = fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !synced || !closed) {
    if (get_debug_level() > 0)
      debug_print("Error in safe_file_writer::commit(), writing '%s' failed, '%s' left as it was.\n",
                  temp_path_.c_str(), target_.c_str());
    unlink(temp_path_.c_str());
    temp_path_.clear();
    return 0;
  }
  if (rename(temp_path_.c_str(), target_.c_str()) != 0) {
    if (get_debug_level() > 0)
      debug_print("Error in safe_file_writer::commit(), cannot replace '%s': %s.\n", target_.c_str(),
                  strerror(errno));
    unlink(temp_path_.c_str());
    temp_path_.clear();
    return 0;
  }
  // The temporary name no longer exists after the rename; clearing it keeps a later abort, such as
  // the destructor's, from unlinking that path.
  temp_path_.clear();
  sync_directory(directory_of(target_));
  return 1;
}

// Does nothing when no file is open, so open and the destructor can call it without checking.
void safe_file_writer::abort() {
  if (file_) {
    fclose(file_);
    file_ = nullptr;
  }
  if (!temp_path_.empty()) {
    unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}
