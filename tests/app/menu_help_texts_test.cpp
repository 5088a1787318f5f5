// The Help menu's texts (also "//help" and "//version") by connection state.
#include "app/menu_help_texts.h"

#include <gtest/gtest.h>
#include <string>

#include "app/startup.h"
#include "input/recording_command_target.h"

namespace {

// Brings its own newline in front but none behind, so the expected texts add "\n" after it where
// another line follows.
const std::string separator = "{Y}\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-={0,55}";

TEST(MenuHelpTexts, KeyboardShortcutsNameTheFunctionKeysOnlyWhileLoggedIn) {
  recording_command_target out;
  write_keyboard_shortcuts(out);
  const std::string start = "{begin}\n" + separator + "\nKeyboard controls you can use with this client:\n";
  // Only the start, one line and the end are compared, which leaves the key list between them free
  // to change.
  EXPECT_EQ(out.display.substr(0, start.size()), start);
  EXPECT_NE(out.display.find("\nControl \\         - (abort) erase current line and stop all aliases"),
            std::string::npos);
  const std::string end = "\nControl-Shift 1-9 - quick enable/disable of various features"
                          "\nUp/Down           - look through previous commands" + separator + "\n";
  // While logged out, the Up/Down line must come directly after the Control-Shift line, which also
  // proves that the function key line is absent.
  EXPECT_EQ(out.display.substr(out.display.size() - end.size()), end);
  EXPECT_EQ(out.redraws, 1);

  recording_command_target logged_in;
  logged_in.connected = true;
  logged_in.login = 2;
  write_keyboard_shortcuts(logged_in);
  // Once logged in, the function key line must stand exactly between the two lines that were
  // neighbours above.
  EXPECT_NE(logged_in.display.find("quick enable/disable of various features"
                                   "\nF1-F12            - trigger aliases 'f01' through 'f12'"
                                   "\nUp/Down"),
            std::string::npos);
}

// Help goes to the server only at login 2. Without a connection, or at login 0 or 1, a note is
// shown and nothing is sent.
TEST(MenuHelpTexts, InGameHelpAsksTheServerOnlyWhenLoggedIn) {
  struct help_case {
    bool connected;
    int login;
    const char *note;  // null: the server is asked
  };
  const help_case cases[] = {
      {false, 0, "\nYou must be connected to the server to view the in-game help."},
      {true, 0, "\nSorry, but in-game help isn't available until after you have logged in."},
      {true, 1, "\nSorry, but in-game help isn't available until after you have logged in."},
      {true, 2, nullptr},
  };
  for (const help_case &c : cases) {
    SCOPED_TRACE(c.login);
    recording_command_target out;
    out.connected = c.connected;
    out.login = c.login;
    write_in_game_help(out, "help me");
    if (!c.note) {
      // The caller's line must reach the server unchanged, with nothing written to the display.
      EXPECT_EQ(out.raw_lines, std::vector<std::string>{"help me"});
      EXPECT_EQ(out.display, "");
      continue;
    }
    EXPECT_TRUE(out.raw_lines.empty());
    // The note begins with a newline of its own, so a blank line appears between the separator and
    // the note.
    EXPECT_EQ(out.display, "{begin}\n" + separator + "\n" + c.note +
                               "\n(The on-line help is the same, you could try there instead.)\n" + separator + "\n");
  }
}

TEST(MenuHelpTexts, AboutNamesTheVersionsAndAsksTheServerWhenLoggedIn) {
  recording_command_target out;
  write_about(out);
  // Position 0 means that the text must begin this way, not merely contain it.
  EXPECT_EQ(out.display.find("{begin}\n" + separator + "\nVellmoor Client Version: 1.095-w32-test2"), 0u);
  // No launcher version has been read yet, so its line must be left out entirely.
  EXPECT_EQ(out.display.find("Launcher Version"), std::string::npos);
  EXPECT_NE(out.display.find("\nClient config directory:   "), std::string::npos);
  const std::string end = separator + "\n\nUnable to retrieve server version.";
  EXPECT_EQ(out.display.substr(out.display.size() - end.size()), end);
  EXPECT_TRUE(out.raw_lines.empty());

  // The words are writable arrays because argv holds char pointers, to which string literals do
  // not convert.
  char program[] = "skiff", l[] = "-l", version[] = "2.7";
  char *argv[] = {program, l, version};
  // The launcher version reaches write_about through the command line reader and not through an
  // argument, so it has to be read before the text is written.
  brel_read_command_line(3, argv);
  recording_command_target logged_in;
  logged_in.connected = true;
  logged_in.login = 2;
  write_about(logged_in);
  EXPECT_NE(logged_in.display.find("\nLauncher Version:          2.7\nClient config directory:   "), std::string::npos);
  EXPECT_EQ(logged_in.display.find("Unable to retrieve"), std::string::npos);
  // When logged in, the server is asked for its version with a raw line, which takes the place of
  // the "Unable to retrieve" note.
  EXPECT_EQ(logged_in.raw_lines, std::vector<std::string>{"version"});
  // The version that was read lasts beyond this test, so an empty one replaces 2.7 at the end.
  char empty[] = "";
  char *reset[] = {program, l, empty};
  brel_read_command_line(3, reset);
}

}  // namespace
