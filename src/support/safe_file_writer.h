// Replaces a file without ever leaving it half written: the new contents go to a
// temporary file in the same directory, which is flushed, synced and renamed over
// the old file only when every write succeeded. Until commit the old file is
// untouched; a crash leaves at most a stray temporary file beside it.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

class safe_file_writer {
 public:
  safe_file_writer() = default;
  ~safe_file_writer();  // an uncommitted file is abandoned
  safe_file_writer(const safe_file_writer &) = delete;
  safe_file_writer &operator=(const safe_file_writer &) = delete;

  // Creates the temporary file (mode 0600) for path. 1 on success.
  int open(const char *path);
  // The stream to write the new contents to; null when not open.
  FILE *file() const { return file_; }
  // Flushes and syncs the new contents and renames them over the target.
  // 1 only when the target now holds everything written; otherwise the
  // temporary file is removed and the target keeps its old contents.
  int commit();
  // Drops the temporary file; the target stays as it was.
  void abort();

  const std::string &temp_path() const { return temp_path_; }

 private:
  std::string target_;
  std::string temp_path_;
  FILE *file_ = nullptr;
};

// Removes the temporary files that writers killed before commit left in dir
// (".NAME.tmp-XXXXXX", regular files last changed before not_after; a newer
// one may belong to a save still running in another process). Returns how
// many were removed.
int remove_stale_temp_files(const std::string &dir, time_t not_after);
