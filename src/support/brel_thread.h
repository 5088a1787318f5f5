// Detached threads, millisecond sleeps and tick counts, and the mutex the audio
// code shares between the user-interface and the callback threads.
#pragma once

#include <cstdint>
#include <mutex>

// Starts a detached thread running function(argument). Returns 1, or 0 (logged)
// when the thread cannot be created. The name labels the thread for debuggers.
int brel_thread_create(const char *name, void (*function)(void *), void *argument);

void brel_sleep_ms(int milliseconds);
// Milliseconds from a fixed point that never jumps with the wall clock.
uint64_t brel_tick_count_ms();

// A mutex whose lock waits forever; usable with std::lock_guard.
class brel_mutex {
 public:
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }
  bool try_lock() { return mutex_.try_lock(); }

 private:
  std::mutex mutex_;
};
