// The "sklstatus" line that tells the server how the client is set up.
#pragma once

#include <string>

#include "app/mw_settings.h"

// "sklstatus " + twenty one-character fields + " %2d %2d %2d" (the three theme numbers).
std::string build_status_report(const mw_settings &settings);
