// Opening web addresses in the user's browser.
#pragma once

#include <string>

// The address a browser would be given: "http://" in front when it has no "://";
// empty unless the scheme is http or https (any letter case).
std::string brel_browser_address(const char *address);

// Opens the address in the default browser (xdg-open, or the program named by
// SKIFF_BROWSER), passing it as one argument and never through a shell.
// 1 when the launcher started; 0 when it could not be started or the scheme
// is not http or https (nothing is opened then).
int brel_http_fork(const char *address);
