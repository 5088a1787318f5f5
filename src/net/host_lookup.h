// A host name lookup on a thread of its own, so the window's thread never waits
// for the name service. The tick asks whether the answer is in.
#pragma once

#include <memory>
#include <netinet/in.h>

class brel_host_lookup {
 public:
  // Starts looking up host. A lookup still running is abandoned: its thread
  // ends on its own and its answer is dropped.
  void start(const char *host);
  void cancel() { job_.reset(); }
  bool running() const { return job_ != nullptr; }
  // 0 still looking (or nothing started), 1 found (address filled: family and
  // address, not the port), -1 not found. A final answer is given once.
  int poll(sockaddr_in *address);

 private:
  struct job;
  std::shared_ptr<job> job_;
};
