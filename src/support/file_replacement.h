// Replacing whole files: the new contents are made in memory first, then
// written safely (safe_file_writer) either at once or by a worker thread. The
// sync that makes a replacement safe can wait on the disk for a tenth of a
// second, which the window's thread must not do while the game runs.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

struct file_replacement {
  std::string path;
  std::string contents;
  // Written to the debug log (level 1 and up) when the file cannot be
  // replaced; "%s" in it stands for the path.
  std::string failure_message;
};

// Replaces the file now; true when the new contents are safely on disk.
bool replace_file_now(const file_replacement &replacement);

// Replaces files on its own thread, in the order they were queued.
class background_file_saver {
 public:
  background_file_saver();
  // Writes everything still queued, then stops the thread.
  ~background_file_saver();
  background_file_saver(const background_file_saver &) = delete;
  background_file_saver &operator=(const background_file_saver &) = delete;

  // Queues a replacement. One queued earlier for the same path that has not
  // begun yet is dropped: only the newest contents matter.
  void replace(file_replacement replacement);
  // Returns once everything queued before the call is written (or has failed).
  void wait_until_idle();
  // Files replaced so far and files that could not be.
  int written() const;
  int failed() const;

 private:
  void run();

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<file_replacement> queue_;
  bool writing_ = false;
  bool stopping_ = false;
  int written_ = 0, failed_ = 0;
  std::thread worker_;
};
