#include "net/host_lookup.h"

#include <mutex>
#include <string>
#include <thread>

#include "net/brel_network_socket.h"

struct brel_host_lookup::job {
  std::mutex lock;
  bool done = false;
  bool found = false;
  sockaddr_in address{};
};

void brel_host_lookup::start(const char *host) {
  auto started = std::make_shared<job>();
  job_ = started;
  std::thread([started, name = std::string(host ? host : "")] {
    sockaddr_in address{};
    const bool found = resolve_host_address(name.c_str(), &address) == 1;
    std::lock_guard<std::mutex> hold(started->lock);
    started->found = found;
    started->address = address;
    started->done = true;
  }).detach();
}

int brel_host_lookup::poll(sockaddr_in *address) {
  std::shared_ptr<job> current = job_;  // outlives the lock below
  if (!current) return 0;
  std::lock_guard<std::mutex> hold(current->lock);
  if (!current->done) return 0;
  if (current->found && address) *address = current->address;
  job_.reset();
  return current->found ? 1 : -1;
}
