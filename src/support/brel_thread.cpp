/*
 * Starts detached threads on pthreads and wraps the standard sleep and steady clock. The creator
 * allocates a start record that belongs to the new thread once pthread_create succeeds; until then
 * the creator must free it.
 */
#include "support/brel_thread.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <thread>

#include "support/debug_log.h"

namespace {

struct thread_start {
  void (*function)(void *);
  void *argument;
  char name[16];  // the kernel keeps at most 15 characters
};

void *run_thread(void *raw) {
  // The record is copied and freed before the function runs, so even a function that never returns
  // does not keep it allocated.
  thread_start start = *(thread_start *)raw;
  free(raw);
  if (start.name[0]) pthread_setname_np(pthread_self(), start.name);
  start.function(start.argument);
  return nullptr;
}

}  // namespace

int brel_thread_create(const char *name, void (*function)(void *), void *argument) {
  // pthread directly: a failed std::thread would end the program instead of returning.
  thread_start *start = function ? (thread_start *)calloc(1, sizeof(thread_start)) : nullptr;
  pthread_attr_t attributes;
  // A null function or failed allocation stops here, so the attributes are destroyed only if they
  // were initialised.
  bool ok = start && pthread_attr_init(&attributes) == 0;
  if (ok) {
    start->function = function;
    start->argument = argument;
    // calloc zeroed the record, so copying at most 15 characters leaves the terminator in place. A
    // longer name is cut, since pthread_setname_np refuses one that does not fit.
    if (name) strncpy(start->name, name, sizeof start->name - 1);
    pthread_t thread;
    ok = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
         pthread_create(&thread, &attributes, run_thread, start) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (!ok) {
    free(start);
    debug_report("Error in brel_thread_create(), thread create failed?", DEBUG_CAT_RESOURCE);
    return 0;
  }
  return 1;
}

void brel_sleep_ms(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

uint64_t brel_tick_count_ms() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}
