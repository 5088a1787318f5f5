/*
 * Runs rows of arguments through brel_check_command_line and compares both the request and the
 * offending word that comes back. The words are taken from left to right and the first deciding
 * option wins, so their order within a row matters. The check helper supplies the program name, so
 * a row holds only what follows it.
 */
#include "app/command_line_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the vector by value, so putting the program name in front leaves the caller's row
// unchanged. The count includes that name: a row of two words is passed as 3.
command_line_check check(std::vector<const char *> args) {
  args.insert(args.begin(), "skiff");
  return brel_check_command_line((int)args.size(), const_cast<char **>(args.data()));
}

TEST(CommandLine, FirstHelpVersionOrUnknownOptionDecides) {
  using r = command_line_request;
  // The word in bad is expected back only with bad_option; the other requests must return an empty
  // argument.
  struct row {
    std::vector<const char *> args;
    command_line_request expected;
    const char *bad;
  } rows[] = {
      {{}, r::run, ""},
      {{"-l", "2.1", "-n"}, r::run, ""},
      {{"-L", "2.1", "-N"}, r::run, ""},
      // The word after -l is the launcher version, whatever it says.
      {{"-l", "--version"}, r::run, ""},
      {{"-l", "--bogus"}, r::run, ""},
      {{"-l"}, r::run, ""},
      // Words that are not options are left to start-up, which ignores them.
      {{"stray", "words"}, r::run, ""},
      {{"--version"}, r::show_version, ""},
      {{"--VERSION"}, r::show_version, ""},
      {{"-n", "--version"}, r::show_version, ""},
      {{"-l", "2.1", "--version"}, r::show_version, ""},
      {{"--help"}, r::show_help, ""},
      {{"-h"}, r::show_help, ""},
      {{"--help", "--bogus"}, r::show_help, ""},
      {{"--bogus", "--help"}, r::bad_option, "--bogus"},
      {{"--versions"}, r::bad_option, "--versions"},
      {{"-version"}, r::bad_option, "-version"},
      {{"-x"}, r::bad_option, "-x"},
      {{"-"}, r::bad_option, "-"},
  };
  for (const row &row : rows) {
    std::string shown;
    for (const char *a : row.args) shown += std::string(a) + " ";
    const command_line_check result = check(row.args);
    EXPECT_EQ(result.request, row.expected) << shown;
    EXPECT_EQ(result.argument, row.bad) << shown;
  }
}

TEST(CommandLine, ProgramNameIsNeverAnOption) {
  // The word stands at index 0, where the program name belongs, so it gives run, though the same
  // word as a real argument gives bad_option.
  const char *args[] = {"--bogus"};
  EXPECT_EQ(brel_check_command_line(1, const_cast<char **>(args)).request, command_line_request::run);
}

}  // namespace
