/*
 * Checks when a command line counts as asking for the version: the option may stand at different
 * positions and in upper case, but it must be the whole word and must not be the value that
 * belongs to -l.
 */
#include "app/version_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool asks_version(std::vector<const char *> args) {
  // Index 0 is the program name, which the function under test skips, so the rows can list real
  // arguments only.
  args.insert(args.begin(), "skiff");
  return brel_command_line_asks_version((int)args.size(), const_cast<char **>(args.data()));
}

TEST(VersionOption, FoundAmongTheArgumentsLikeTheOtherOptions) {
  struct row {
    std::vector<const char *> args;
    bool expected;
  } rows[] = {
      {{}, false},
      {{"--version"}, true},
      {{"--VERSION"}, true},
      {{"-n", "--version"}, true},
      {{"-l", "2.1", "--version"}, true},
      {{"--version", "-l"}, true},
      // The word after -l is the launcher version, whatever it says.
      {{"-l", "--version"}, false},
      {{"-l"}, false},
      {{"-version"}, false},
      {{"--versions"}, false},
      {{"version"}, false},
  };
  for (const row &r : rows) {
    std::string shown;
    for (const char *a : r.args) shown += std::string(a) + " ";
    EXPECT_EQ(asks_version(r.args), r.expected) << shown;
  }
}

TEST(VersionOption, ProgramNameIsNeverTheOption) {
  // The count of 1 covers only the program name, so no argument is left to match.
  const char *args[] = {"--version"};
  EXPECT_FALSE(brel_command_line_asks_version(1, const_cast<char **>(args)));
}

}  // namespace
