// Fills the main window's settings from the configuration store's current
// character config and the system config.
#pragma once

#include "app/mw_settings.h"

class SConfig;
struct system_config_values;

mw_settings read_mw_settings(const SConfig &store, const system_config_values &system);
