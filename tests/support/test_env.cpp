/*
 * Gives the test program its own directory tree and points HOME, the XDG directories and TMPDIR
 * into it, so code that looks these up works on throwaway files. The tree is built once, on first
 * use, and removed when the process that built it exits. The other helpers make numbered
 * directories and log files inside it or read and write whole files.
 */
#include "support/test_env.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "support/debug_log.h"

namespace skiff_test {
namespace {

// nftw() stops at the first result that is not zero, so a failed removal ends the clean-up.
int remove_entry(const char *path, const struct stat *, int, struct FTW *) { return remove(path); }

struct sandbox {
  std::string dir;
  pid_t owner;
  sandbox() {
    const char *base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/skiff-test-XXXXXX";
    // mkdtemp() writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    char *made = mkdtemp(tmpl.data());
    dir = made ? made : "/tmp";
    owner = getpid();
    for (const char *sub : {"/home", "/config", "/state", "/tmp"}) mkdir((dir + sub).c_str(), 0700);
    setenv("HOME", (dir + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    setenv("TMPDIR", (dir + "/tmp").c_str(), 1);
  }
  // FTW_DEPTH visits the contents before their directory, which must be empty to be removed.
  // FTW_PHYS keeps the walk from following links out of the tree.
  ~sandbox() {
    // A forked child must not remove its parent's files.
    if (getpid() == owner && !getenv("SKIFF_KEEP_TEST_DIR")) nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
  }
};

sandbox &the_sandbox() {
  // A local static is built at the first call, so static constructors in other source files can
  // use the sandbox whatever order they run in.
  static sandbox s;
  return s;
}

// Build the sandbox before any test or static constructor of the program runs.
[[maybe_unused]] const bool sandbox_ready = (the_sandbox(), true);

}  // namespace

const std::string &sandbox_dir() { return the_sandbox().dir; }

std::string make_temp_dir(const char *label) {
  static int counter = 0;
  // The counter is shared by all labels and keeps two directories with the same label apart.
  std::string path = sandbox_dir() + "/" + label + "-" + std::to_string(++counter);
  mkdir(path.c_str(), 0700);
  return path;
}

std::string read_file(const std::string &path) {
  // A file that cannot be opened reads as an empty string, so a test cannot tell it from an empty
  // file.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_file(const std::string &path, const std::string &contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

bool file_exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string source_dir() {
  // The environment variable wins over the path set at build time; the current directory is the
  // last resort.
  const char *dir = getenv("SKIFF_TEST_SOURCE_DIR");
#ifdef SKIFF_TEST_SOURCE_DIR
  if (!dir) dir = SKIFF_TEST_SOURCE_DIR;
#endif
  return dir ? dir : ".";
}

std::string binary_dir() {
  const char *dir = getenv("SKIFF_TEST_BINARY_DIR");
#ifdef SKIFF_TEST_BINARY_DIR
  if (!dir) dir = SKIFF_TEST_BINARY_DIR;
#endif
  return dir ? dir : ".";
}

std::string capture_debug_log() {
  static int counter = 0;
  // The log refuses a new name while it is open, so the order is close, rename, open. The new log
  // is left open for the caller.
  if (debug_logfile_is_open()) brel_client_debug_logfile_close();
  std::string path = sandbox_dir() + "/debug-" + std::to_string(++counter) + ".txt";
  brel_client_set_debug_logfile_name(path.c_str());
  brel_client_try_open_debug_logfile();
  return path;
}

}  // namespace skiff_test
