// A session over a recording display, with a fresh configuration directory and
// the program-wide store and colour scheme put back to defaults around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

#include "config/sconfig.h"
#include "session/brel_game_session.h"
#include "session/recording_session_display.h"
#include "support/config_directory.h"
#include "support/test_env.h"
#include "text/ansi_color_schemes.h"

class session_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = skiff_test::make_temp_dir("xdg");
    setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    reset_config_directory_for_tests();
    brel_client_set_up_config_directory("Vellmoor");
    SConfig::instance().reset_for_tests();
    SConfig::instance().setup_default_config(nullptr);
    set_ansi_color_scheme(0);
  }
  void TearDown() override {
    SConfig::instance().reset_for_tests();
    set_ansi_color_scheme(0);
  }

  void record(const char *tag, const char *payload) {
    session.process_tagged_data(tag, payload, (int)strlen(payload));
  }
  // Writes a character file for name holding the given option lines.
  void write_character(const std::string &name, const std::string &options) {
    std::string dir = std::string(get_config_directory()) + "/char_configs";
    mkdir(dir.c_str(), 0700);
    skiff_test::write_file(dir + "/" + name + ".cfg", "<single_config>\n  <name>" + name + "</name>\n" + options +
                                                         "</single_config>\n");
  }

  recording_session_display display;
  brel_game_session session{display};
};
