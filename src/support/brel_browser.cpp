/*
 * Turns an address into an http or https URL and starts a launcher program with it. The child is
 * spawned directly, its pid goes to a detached thread that waits for it, and the caller has its
 * answer as soon as the spawn succeeds or fails.
 */
#include "support/brel_browser.h"

#include <cstdint>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include "support/debug_log.h"
#include "support/brel_thread.h"
#include "support/string_helpers.h"

extern char **environ;

namespace {

// expected must be lower case, as only the scheme's letters are folded. The closing length test
// refuses a longer scheme, such as "httpsx" against "https".
bool scheme_is(const std::string &scheme, const char *expected) {
  size_t i = 0;
  for (; expected[i]; i++)
    if (i >= scheme.size() || fold_case(scheme[i]) != expected[i]) return false;
  return i == scheme.size();
}

// The pid travels inside the pointer argument. Without this wait the finished child would stay
// behind as a zombie.
void reap_child(void *pid) { waitpid((pid_t)(intptr_t)pid, nullptr, 0); }

}  // namespace

std::string brel_browser_address(const char *address) {
  if (!address) return "";
  std::string url = address;
  size_t separator = url.find("://");
  if (separator == std::string::npos) {
    url = "http://" + url;
    // The length of "http", so the scheme test below sees the prefix just added.
    separator = 4;
  }
  std::string scheme = url.substr(0, separator);
  if (!scheme_is(scheme, "http") && !scheme_is(scheme, "https")) return "";
  return url;
}

int brel_http_fork(const char *address) {
  debug_reportf(DEBUG_CAT_NOTE, "brel_http_fork() - '%s'.", address ? address : "(null)");
  std::string url = brel_browser_address(address);
  if (url.empty()) return 0;
  const char *browser = getenv("SKIFF_BROWSER");
  if (!browser || !*browser) browser = "xdg-open";
  char *argv[] = {(char *)browser, url.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, browser, nullptr, nullptr, argv, environ) != 0) {
    debug_reportf(DEBUG_CAT_ERROR, "Error in brel_http_fork(), unable to start '%s'.", browser);
    return 0;
  }
  // The launcher returns quickly; a helper thread collects its exit status.
  brel_thread_create("browser reaper", reap_child, (void *)(intptr_t)pid);
  return 1;
}
