/*
 * Starts real threads through the project's wrappers and checks what they leave behind. A worker
 * fills a handoff struct under its mutex, and the test waits for the ran flag before it reads the
 * rest. The other cases cover a refused start, the clock and mutual exclusion.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <string>
#include <mutex>
#include <pthread.h>
#include <thread>

#include "support/brel_thread.h"
#include "support/test_env.h"

namespace {

struct handoff {
  std::mutex lock;
  std::condition_variable changed;
  bool ran = false;
  int value = 0;
  char name[16] = {};
  std::thread::id thread;
};

void worker(void *raw) {
  handoff *h = (handoff *)raw;
  // Held until return, so the waiting test cannot see ran before the name and id are in place.
  std::lock_guard<std::mutex> guard(h->lock);
  pthread_getname_np(pthread_self(), h->name, sizeof h->name);
  h->thread = std::this_thread::get_id();
  h->value = 42;
  h->ran = true;
  h->changed.notify_all();
}

TEST(Thread, RunsFunctionWithArgumentOnItsOwnThread) {
  handoff h;
  ASSERT_EQ(brel_thread_create("soundpack updater", worker, &h), 1);
  std::unique_lock<std::mutex> guard(h.lock);
  // The predicate also covers a worker that finished before this wait began.
  h.changed.wait(guard, [&] { return h.ran; });
  EXPECT_EQ(h.value, 42);
  EXPECT_NE(h.thread, std::this_thread::get_id());
  EXPECT_STREQ(h.name, "soundpack updat");  // the kernel keeps 15 characters
}

TEST(Thread, MissingFunctionFailsWithMessage) {
  std::string log_path = skiff_test::capture_debug_log();
  EXPECT_EQ(brel_thread_create("none", nullptr, nullptr), 0);
  EXPECT_EQ(skiff_test::read_file(log_path), "Error in brel_thread_create(), thread create failed?\n");
}

TEST(Thread, SleepAndTickCount) {
  uint64_t before = brel_tick_count_ms();
  brel_sleep_ms(30);
  EXPECT_GE(brel_tick_count_ms() - before, 30u);
  brel_sleep_ms(-5);  // no wait, no error
}

TEST(Mutex, ExcludesOtherThreads) {
  brel_mutex mutex;
  int counter = 0;
  auto add = [&] {
    for (int i = 0; i < 20000; i++) {
      std::lock_guard<brel_mutex> guard(mutex);
      counter++;
    }
  };
  std::thread a(add), b(add);
  a.join();
  b.join();
  EXPECT_EQ(counter, 40000);
  mutex.lock();
  // Starts true, so the check fails unless the second thread's try_lock really returns false.
  bool other_got_it = true;
  std::thread([&] { other_got_it = mutex.try_lock(); }).join();
  EXPECT_FALSE(other_got_it);
  mutex.unlock();
}

}  // namespace
