// The background thread that keeps the soundpack in step with the web host:
// a pass shortly after start-up, then every six hours (ten minutes after a
// failed pass). Separate client processes take turns through a lock file.
#pragma once

#include <atomic>
#include <string>

namespace brel_soundpack {

// Starts the updater thread for the config directory's soundpack; 1, or 0
// (logged) when the thread cannot be created. Exit waits briefly for a pass in
// progress to stop, so no file is left half written in place.
int start_updater();

// Asks the thread to stop and waits up to the given time for it; true when it
// stopped. Called at exit; safe when no updater was started.
bool stop_updater(int wait_ms = 2000);

// One round of the thread's loop without the waits: directory, lock, pass,
// unlock. Returns the delay before the next round in milliseconds. A pass
// ends early once stop (when given) becomes true.
int run_update_round(const std::string &config_dir, const std::string &host, int port,
                     const std::atomic<bool> *stop = nullptr);

}  // namespace brel_soundpack
