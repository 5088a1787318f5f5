/*
 * Runs a scripted Python game server as a child process and lets a test follow it through files in
 * a temporary directory. The constructor writes the script there, fetches the certificate
 * directory, forks the server and polls for the port file; later calls read the log and the
 * recording back from the same directory. pid_ is above zero only while there is a child to signal
 * and reap, which the destructor and wait_for_exit both rely on.
 */
#include "net/test_game_server.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/test_env.h"

namespace skiff_test {
namespace {

const char *python_program() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// Starts a program; with output set, its stdout and stderr go to that file.
pid_t spawn(const std::vector<std::string> &args, const std::string &output = "") {
  // The array points into the strings of args, so args must outlive the exec. It is filled before
  // the fork, which spares the child any vector work in a copy of a process that may have had
  // other threads.
  std::vector<char *> argv;
  for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (!output.empty()) {
      // The copies that dup2 makes as descriptors 1 and 2 do not inherit O_CLOEXEC, so they
      // survive the exec while fd itself closes.
      int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
      }
    }
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit skips the exit handlers and the buffered output copied
    // from the parent.
    _exit(127);
  }
  return pid;
}

// The test binary's directory, which lives as long as the build.
std::string executable_dir() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return sandbox_dir();
  std::string full(path, length);
  return full.substr(0, full.rfind('/'));
}

}  // namespace

int run_program(const char *const argv[]) {
  std::vector<std::string> args;
  for (int i = 0; argv[i]; ++i) args.push_back(argv[i]);
  pid_t pid = spawn(args);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string &test_cert_dir() {
  static std::string dir = [] {
    // Shared by the many test processes of one build, one set per day. A set is
    // made aside and renamed into place; when another process won that race, its
    // set is used, so every process sees one consistent set.
    char day[16];
    time_t now = time(nullptr);
    strftime(day, sizeof(day), "%Y%m%d", gmtime(&now));
    std::string shared = executable_dir() + "/net-test-certs-" + day;
    // notyetvalid.pem serves as the mark of a complete set, here and after a lost race.
    if (file_exists(shared + "/notyetvalid.pem")) return shared;
    std::string made = shared + ".making." + std::to_string(getpid());
    std::string script = source_dir() + "/tools/make_test_certs.sh";
    const char *argv[] = {"/bin/bash", script.c_str(), made.c_str(), nullptr};
    if (run_program(argv) != 0) return made;
    // rename cannot replace a directory that has files in it, so a set already standing there
    // makes this fail instead of being overwritten.
    if (rename(made.c_str(), shared.c_str()) == 0) return shared;
    if (!file_exists(shared + "/notyetvalid.pem")) {
      // An older, incomplete set of today holds the name: put the whole set in its place.
      std::string stale = shared + ".stale." + std::to_string(getpid());
      if (rename(shared.c_str(), stale.c_str()) != 0 || rename(made.c_str(), shared.c_str()) != 0) return made;
      const char *remove_stale[] = {"/bin/rm", "-rf", stale.c_str(), nullptr};
      run_program(remove_stale);
      return shared;
    }
    const char *remove_made[] = {"/bin/rm", "-rf", made.c_str(), nullptr};
    run_program(remove_made);
    return shared;
  }();
  return dir;
}

test_game_server::test_game_server(const std::string &script, const char *certificate, mode how) {
  dir_ = make_temp_dir("game-server");
  write_file(dir_ + "/script.json", script);
  std::string certs = test_cert_dir();
  std::vector<std::string> args = {python_program(),
                                   source_dir() + "/tools/test_game_server.py",
                                   "--cert", certs + "/" + certificate + ".pem",
                                   "--key", certs + "/" + certificate + ".key",
                                   "--script", dir_ + "/script.json",
                                   "--port-file", dir_ + "/port",
                                   "--record", dir_ + "/received",
                                   "--linger", "20"};
  if (how == plain) args.push_back("--plain");
  if (how == silent) args.push_back("--silent");
  if (how == tls_1_1) {
    args.push_back("--tls-max");
    args.push_back("1.1");
  }
  pid_ = spawn(args, dir_ + "/server.log");
  // At most 1000 sleeps of 10 ms, about ten seconds; with no port read by then, port_ stays 0.
  for (int waited = 0; pid_ > 0 && waited < 10000; waited += 10) {
    std::string text = read_file(dir_ + "/port");
    if (!text.empty()) {
      port_ = atoi(text.c_str());
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

test_game_server::~test_game_server() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::string test_game_server::log() const { return read_file(dir_ + "/server.log"); }

std::string test_game_server::received() const { return read_file(dir_ + "/received"); }

bool test_game_server::wait_for_received(const std::string &text, int timeout_ms) const {
  // The search comes before the time check, so a timeout of 0 still looks once; with 25 it looks
  // at 0, 10, 20 and 30 and then gives up.
  for (int waited = 0;; waited += 10) {
    if (received().find(text) != std::string::npos) return true;
    if (waited >= timeout_ms) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

int test_game_server::wait_for_exit(int timeout_ms) {
  for (int waited = 0; pid_ > 0; waited += 10) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Forgetting the reaped child keeps the destructor from signalling a process id that the
      // system may have given to another process.
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (waited >= timeout_ms) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

}  // namespace skiff_test
