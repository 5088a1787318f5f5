// The settings store on the toolkit's file config, kept in the configuration directory.
#pragma once

#include "config/settings_store.h"

// Installs the opener used by load_system_config and save_system_config.
void install_wx_settings_store();
