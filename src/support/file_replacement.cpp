/*
 * Replaces whole files through safe_file_writer, either on the calling thread or on one background
 * thread fed from a queue. A single mutex covers the queue, the writing flag, the stop flag and
 * the counters. One condition variable serves both directions: new work or stopping wakes the
 * worker, and a finished write wakes those waiting for idle.
 */
#include "support/file_replacement.h"

#include <algorithm>
#include <cstdio>

#include "support/debug_log.h"
#include "support/safe_file_writer.h"

bool replace_file_now(const file_replacement &replacement) {
  safe_file_writer out;
  const std::string &contents = replacement.contents;
  if (out.open(replacement.path.c_str())) {
    const bool written = contents.empty() || fwrite(contents.data(), 1, contents.size(), out.file()) == contents.size();
    if (written && out.commit()) return true;
    out.abort();
  }
  if (get_debug_level() > 0 && !replacement.failure_message.empty()) {
    std::string message = replacement.failure_message;
    const size_t at = message.find("%s");
    // Only the first "%s" is filled in. The message is then printed as an argument, so other
    // percent signs in it are harmless.
    if (at != std::string::npos) message.replace(at, 2, replacement.path);
    debug_print("%s\n", message.c_str());
  }
  return false;
}

// The thread may enter run() at once, so worker_ has to be initialised after the members that
// run() uses.
background_file_saver::background_file_saver() : worker_([this] { run(); }) {}

background_file_saver::~background_file_saver() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  // The worker empties the queue before it ends, so destruction waits until the queued files have
  // been tried.
  worker_.join();
}

void background_file_saver::replace(file_replacement replacement) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // A queued version of the same path is dropped in favour of the newer one. A version already
    // being written has left the queue, so the new one follows it.
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&](const file_replacement &queued) { return queued.path == replacement.path; }),
                 queue_.end());
    queue_.push_back(std::move(replacement));
  }
  changed_.notify_all();
}

void background_file_saver::wait_until_idle() {
  std::unique_lock<std::mutex> hold(lock_);
  // The worker removes an entry before writing it, so an empty queue alone does not mean the last
  // file is done.
  changed_.wait(hold, [this] { return queue_.empty() && !writing_; });
}

int background_file_saver::written() const {
  std::lock_guard<std::mutex> hold(lock_);
  return written_;
}

int background_file_saver::failed() const {
  std::lock_guard<std::mutex> hold(lock_);
  return failed_;
}

void background_file_saver::run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    changed_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing is left to write
    file_replacement next = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    // The lock is let go during the write so that replace() need not wait for the disk.
    hold.unlock();
    const bool ok = replace_file_now(next);
    hold.lock();
    writing_ = false;
    ++(ok ? written_ : failed_);
    changed_.notify_all();
  }
}
