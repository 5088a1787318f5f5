/*
 * Runs soundpack update passes on a background thread until a stop is asked for. start_updater
 * launches the thread, which alternates between an interruptible wait and run_update_round, whose
 * return value is the length of the next wait. One control object holds the stop flag, the running
 * flag and the condition variable that signals a change of either.
 */
#include "updater/brel_soundpack_updater.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "support/config_directory.h"
#include "support/brel_thread.h"
#include "support/debug_log.h"
#include "support/file_helpers.h"
#include "updater/soundpack_settings.h"
#include "updater/soundpack_update.h"

namespace brel_soundpack {
namespace {

constexpr int first_delay_ms = 3000;
constexpr int retry_delay_ms = 600000;
constexpr int success_delay_ms = 21600000;

struct updater_control {
  // Atomic because a download in progress polls it without taking the mutex.
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable changed;
  bool running = false;
};

// Never destroyed: the thread may still look at it while the process ends.
updater_control &control() {
  static updater_control *the_control = new updater_control;
  return *the_control;
}

// Sleeps unless a stop is requested first; false when stopping.
bool wait_or_stop(int milliseconds) {
  updater_control &c = control();
  std::unique_lock<std::mutex> lock(c.mutex);
  // The predicate is tested before sleeping, so a stop requested during a pass ends the thread
  // without another wait.
  return !c.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return c.stop.load(); });
}

void updater_thread(void *) {
  updater_control &c = control();
  const std::string config_dir = get_config_directory() ? get_config_directory() : ".";
  const std::string host = soundpack_host();
  const int port = soundpack_port();
  for (int delay = first_delay_ms; wait_or_stop(delay);) delay = run_update_round(config_dir, host, port, &c.stop);
  std::lock_guard<std::mutex> lock(c.mutex);
  c.running = false;
  c.changed.notify_all();
}

void stop_at_exit() { stop_updater(); }

}  // namespace

int run_update_round(const std::string &config_dir, const std::string &host, int port, const std::atomic<bool> *stop) {
  soundpack_update_settings settings = soundpack_settings_for(config_dir, host, port);
  settings.stop = stop;
  if (!brel_create_and_check_writeable_directory(settings.destination.c_str(), 0700, nullptr)) {
    if (get_debug_level() > 0) debug_print("Unable to create soundpack directory '%s'.\n", settings.destination.c_str());
    return retry_delay_ms;
  }
  // The lock file lives in the destination, so that directory has to exist first.
  lock_file_handle lock = lock_file_acquire((settings.destination + "download.lck").c_str());
  if (lock == invalid_lock_file_handle) {
    if (get_debug_level() > 1) debug_print("Soundpack update already in progress, doing nothing.\n");
    return retry_delay_ms;
  }
  int delay = retry_delay_ms;
  if (run_filesystem_update(settings)) {
    if (get_debug_level() > 2) debug_print("Soundpack update success, sleeping six hours.\n");
    delay = success_delay_ms;
  } else if (get_debug_level() > 0) {
    debug_print("Soundpack update failed?  Trying again in ten minutes.\n");
  }
  lock_file_release(lock);
  return delay;
}

int start_updater() {
  updater_control &c = control();
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    // Clearing stop lets a start after a stop work. running is set before the thread exists, so a
    // stop_updater call right after this one waits for it.
    c.stop = false;
    c.running = true;
  }
  if (!brel_thread_create("soundpack updater", updater_thread, nullptr)) {
    std::lock_guard<std::mutex> lock(c.mutex);
    // Otherwise stop_updater would wait its full time for a thread that never ran.
    c.running = false;
    if (get_debug_level() > 0) debug_print("Error in brel_soundpack::start_updater(), unable to create downloader thread.\n");
    return 0;
  }
  // A static initialiser runs once, so repeated starts register one exit hook.
  static bool exit_hook = atexit(stop_at_exit) == 0;
  (void)exit_hook;
  return 1;
}

bool stop_updater(int wait_ms) {
  updater_control &c = control();
  std::unique_lock<std::mutex> lock(c.mutex);
  // Set under the mutex so the thread cannot miss the wake-up between testing the flag and going
  // to sleep. The wait below returns at once when running is already false.
  c.stop = true;
  c.changed.notify_all();
  return c.changed.wait_for(lock, std::chrono::milliseconds(wait_ms), [&] { return !c.running; });
}

}  // namespace brel_soundpack
