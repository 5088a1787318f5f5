// Opening web addresses in the user's browser.
#pragma once

#include <string>

// The address a browser would be given: "http://" in front when it has no "://";
// empty unless the scheme is http or https (any letter case).
std::string brel_browser_address(const char *address);

// Opens the address in the default browser (xdg-open, or the program named by
// SKIFF_BROWSER), passing it as one argument and never through a shell.
// Any other scheme is not opened. Always returns 1.
int brel_http_fork(const char *address);
