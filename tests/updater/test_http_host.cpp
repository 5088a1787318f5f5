/*
 * Starts a Python HTTP server as a child process and steers it through files in a temporary
 * directory. The constructor waits until the server has written its port to a file; the serve
 * methods then place files under the root, where an added suffix selects a scripted reply, and
 * requests() reads back the server's record. The destructor stops the process.
 */
#include "updater/test_http_host.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "support/test_env.h"

extern char **environ;

namespace skiff_test {

test_http_host::test_http_host() {
  dir_ = make_temp_dir("http-host");
  root_ = dir_ + "/root";
  mkdir(root_.c_str(), 0700);
  std::vector<std::string> args = {"python3", source_dir() + "/tools/test_http_server.py", "--root", root_,
                                   "--port-file", dir_ + "/port", "--record", dir_ + "/requests"};
  // These pointers refer into args, which must stay unchanged until the spawn call is done.
  std::vector<char *> argv;
  for (std::string &arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string log = dir_ + "/server.log";
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // Polls every 10 ms for up to 20 seconds. If the spawn failed or no port appears, port_ stays 0.
  for (int waited = 0; pid_ > 0 && waited < 20000; waited += 10) {
    std::string text = read_file(dir_ + "/port");
    if (!text.empty()) {
      port_ = atoi(text.c_str());
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

test_http_host::~test_http_host() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

void test_http_host::serve(const std::string &path, const std::string &contents) const {
  std::string file = root_ + path;
  // Creates each parent in turn: "/soundpack/combat/sword.ogg" needs "soundpack", then
  // "soundpack/combat". Failure because a directory already exists is ignored.
  for (size_t slash = file.find('/', root_.size() + 1); slash != std::string::npos; slash = file.find('/', slash + 1))
    mkdir(file.substr(0, slash).c_str(), 0700);
  write_file(file, contents);
}

void test_http_host::serve_raw(const std::string &path, const std::string &response) const {
  serve(path + ".raw", response);
}

void test_http_host::serve_stall(const std::string &path, const std::string &response) const {
  serve(path + ".stall", response);
}

void test_http_host::serve_endless(const std::string &path) const { serve(path + ".endless", ""); }

std::string test_http_host::requests() const { return read_file(dir_ + "/requests"); }

}  // namespace skiff_test
