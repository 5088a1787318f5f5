// Runs tools/test_http_server.py for a test: a real HTTP host on a free loopback
// port serving the files of a fresh directory, with scripted raw responses.
#pragma once

#include <string>
#include <sys/types.h>

namespace skiff_test {

class test_http_host {
 public:
  test_http_host();
  ~test_http_host();
  test_http_host(const test_http_host &) = delete;
  test_http_host &operator=(const test_http_host &) = delete;

  // 0 when the host did not come up.
  int port() const { return port_; }
  // The directory served as "/".
  const std::string &root() const { return root_; }
  // Serves contents at path (beginning with '/').
  void serve(const std::string &path, const std::string &contents) const;
  // Answers path with exactly these bytes, then closes the connection.
  void serve_raw(const std::string &path, const std::string &response) const;
  // Sends these bytes for path, then nothing more while the connection stays open.
  void serve_stall(const std::string &path, const std::string &response) const;
  // Answers path with a 200 response whose body never ends.
  void serve_endless(const std::string &path) const;
  // The request heads received so far, each ending in an empty line.
  std::string requests() const;

 private:
  std::string dir_;
  std::string root_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace skiff_test
