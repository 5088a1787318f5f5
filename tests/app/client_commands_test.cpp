/*
 * Feeds lines to send_command() with a recording target and checks where each one ended up: run by
 * the client, queued for the server or written to the display. Routing depends on the connection
 * flag, the login state and the origin of the line, so the tables vary these along with the text.
 * The second fixture builds on the first and adds a captured log file and a known debug level,
 * which the debug commands change. Its teardown restores the level and captures a new log, so a
 * test may switch or close the file.
 */
#include "app/client_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/debug_log.h"
#include "input/recording_command_target.h"
#include "support/test_env.h"

namespace {

using strings = std::vector<std::string>;

struct routing_case {
  const char *text;
  bool connected;
  // The same word can change sides with this value: while connected, skping runs as a client
  // command at 2 but goes to the server as text at 1.
  int login;
  // Written in the recording target's own form, with a tag's argument in brackets: "//icons 3 7
  // 12" becomes "tag icons [3 7 12]", and without an argument the brackets are empty.
  strings calls;  // what the client ran
  strings sent;   // lines queued for the server
};

// The table is tried top to bottom with its own matching rules; lines that match
// nothing go to the server while connected and to the disconnected words otherwise.
const routing_case routing_cases[] = {
    {"//COMMANDS", true, 2, {}, {}},  // help screen, checked on the display below
    {"//com", true, 2, {}, {}},
    {"//c", true, 2, {}, {}},  // the minimum counts the whole word, slashes included
    {"//cx", true, 2, {}, {"//cx"}},
    {"//h", true, 2, {"shortcuts"}, {}},
    {"//hi", true, 2, {"history"}, {}},
    {"//VER", false, 0, {"about"}, {}},
    {"//br", true, 2, {}, {"\x03"}},
    {"//d", true, 2, {}, {"//d"}},
    {"//q", true, 2, {}, {"//q"}},
    {"//qu", true, 2, {}, {"//qu"}},
    {"//quit", true, 2, {"quit"}, {}},
    {"//exit now", false, 0, {"quit"}, {}},
    {"//disc", true, 2, {"drop Disconnecting."}, {}},
    {"//dis", true, 2, {}, {"//dis"}},
    {"//cl", true, 2, {"clear"}, {}},
    {"//ch", true, 2, {"clear_channels"}, {}},
    {"//cc", true, 2, {"clear_channels"}, {}},
    {"skping", true, 2, {"ping"}, {}},
    {"skping", true, 1, {}, {"skping"}},
    {"//ping", true, 0, {}, {"//ping"}},
    {"//pi", true, 2, {"ping"}, {}},
    {"//debugfill", true, 2, {"debugfill"}, {}},
    {"//icons 3 7 12", true, 2, {"tag icons [3 7 12]"}, {}},
    {"//icons", true, 2, {"tag icons []"}, {}},
    {"//iconsx", true, 2, {}, {"//iconsx"}},
    {"//soundtest bell.ogg", true, 2, {"tag sound [bell.ogg]"}, {}},
    {"look", true, 2, {}, {"look"}},
    {"", true, 2, {}, {""}},
    {"connect", true, 0, {}, {"connect"}},
    {"//unknown", false, 0, {}, {}},
    {"c 4000", false, 0, {"connect 4000"}, {}},
    {"co", false, 0, {"connect 0"}, {}},
    {"CONNECT  +81x", false, 0, {"connect 81"}, {}},
    {"c abc", false, 0, {"connect 0"}, {}},
    {"re", false, 0, {"connect 0"}, {}},
    {"st 5000", false, 0, {"connect 5000"}, {}},
    {"lo", false, 0, {}, {}},
    {"logi", false, 0, {"connect 0"}, {}},
    {"q", false, 0, {}, {}},
    {"qu", false, 0, {}, {}},
    {"qui", false, 0, {"quit"}, {}},
    {"ex", false, 0, {"quit"}, {}},
    {"look", false, 0, {}, {}},
};

class ClientCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    config.setup_default_config(nullptr);
    // Echo and separator are off, so the display holds just what a command prints. The echo test
    // switches them on for itself.
    config.set_local_echo(0);
    config.set_cmd_separator(0);
  }
  SConfig config;
  recording_command_target target;
};

TEST_F(ClientCommands, RoutesEveryLineToTheRightPlace) {
  for (const routing_case &c : routing_cases) {
    // Each row gets a fresh target, so calls and lines from earlier rows cannot leak into its
    // result.
    recording_command_target t;
    t.connected = c.connected;
    t.login = c.login;
    send_command(t, c.text, true, config);
    SCOPED_TRACE(std::string("line '") + c.text + "'");
    EXPECT_EQ(t.calls, c.calls);
    EXPECT_EQ(t.raw_lines, c.sent);
    // Every line must cause a redraw, even one that runs nothing and is sent nowhere.
    EXPECT_GE(t.redraws, 1);
  }
}

TEST_F(ClientCommands, HelpScreenListsTheCommandsInWhite) {
  // Case does not matter, and the word may be cut down to "//c", three characters with the
  // slashes.
  for (const char *line : {"//COMMANDS", "//com", "//co", "//c"}) {
    recording_command_target t;
    t.connected = true;
    send_command(t, line, true, config);
    EXPECT_NE(t.display.find("Skiff Control Commands"), std::string::npos) << line;
  }
  target.connected = true;
  send_command(target, "//commands", true, config);
  const std::string &d = target.display;
  ASSERT_EQ(d.rfind("{N}\n\nSkiff Control Commands ---", 0), 0u) << d;
  EXPECT_NE(d.find("\n//disconnect             - quick disconnect\n\nCommands Used While Disconnected"),
            std::string::npos);
  EXPECT_NE(d.find("\nquit                     - quick program exit\n"), std::string::npos);
  // The text has to end in a single newline right after its last word; a blank line at the end
  // would fail here.
  EXPECT_EQ(d.substr(d.size() - 2), "t\n");
  EXPECT_TRUE(target.raw_lines.empty());
}

TEST_F(ClientCommands, EchoPrintsTheArgumentAndSendsNothing) {
  target.connected = true;
  send_command(target, "//echo hello world", true, config);
  // The argument keeps its inner space and gets a newline in front but none behind.
  EXPECT_EQ(target.display, "\nhello world");
  EXPECT_TRUE(target.raw_lines.empty());
}

TEST_F(ClientCommands, LocalEchoFramesTheLine) {
  struct echo_case {
    const char *text;
    int separator;
    bool echo_flag;
    // False stands for masked input such as a password: nothing is shown, though the line is still
    // sent.
    bool unmasked;
    std::string shown;
  };
  // With the separator on, a line of 73 dashes follows the echo and one more newline precedes it.
  // An empty line gets neither.
  const std::string dashes(73, '-');
  const echo_case cases[] = {
      {"look", 0, true, true, "{N}\n{Y}>{N}look{Y}<{N}"},
      {"look", 1, true, true, "{N}\n\n{Y}>{N}look{Y}<\n{W}" + dashes + "{N}"},
      {"", 1, true, true, "{N}\n{Y}>{N}{Y}<{N}"},
      {"secret", 0, true, false, ""},
      {"look", 0, false, true, ""},
  };
  config.set_local_echo(1);
  for (const echo_case &c : cases) {
    recording_command_target t;
    t.connected = true;
    t.unmasked = c.unmasked;
    config.set_cmd_separator(c.separator);
    send_command(t, c.text, c.echo_flag, config);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(t.display, c.shown);
    // Echo affects the display alone, so each row sends its line once whether or not it was shown.
    EXPECT_EQ(t.raw_lines, strings{c.text});
  }
  config.set_local_echo(0);
  send_command(target, "look", true, config);
  EXPECT_EQ(target.display, "");
}

class DebugCommands : public ClientCommands {
 protected:
  void SetUp() override {
    // The base fixture has to run first, because it prepares the config that run() passes on.
    ClientCommands::SetUp();
    log_path = skiff_test::capture_debug_log();
    // Read before the level is set to 1, so that TearDown() can restore what was there.
    saved_level = get_debug_level();
    set_debug_level(1);
  }
  void TearDown() override {
    set_debug_level(saved_level);
    // Moves logging to a newly captured file, since a test may have closed the log or pointed it
    // elsewhere.
    skiff_test::capture_debug_log();
  }
  std::string run(const char *text) {
    // Cleared first, so the returned text comes from this command alone even when a test runs
    // several.
    target.display.clear();
    send_command(target, text, true, config);
    return target.display;
  }
  std::string log_path;
  int saved_level = 1;
};

TEST_F(DebugCommands, LevelCommandReportsTheChange) {
  // The second number in each message is the level just set, and the next command reports it as
  // the old one. Neither 7 nor -2 is clamped to the 0 to 3 that the help text names.
  EXPECT_EQ(run("//debuglevel 7"), "\nDebug level changed from 1 to 7.\n\n");
  EXPECT_EQ(get_debug_level(), 7);
  EXPECT_EQ(run("//debug -2"), "\nDebug level changed from 7 to -2.\n\n");
  EXPECT_EQ(get_debug_level(), -2);
}

// Lines a server defined (hint buttons, popup commands) reach the server as text,
// whatever they look like; while disconnected they go nowhere.
TEST_F(DebugCommands, ServerLinesNeverRunClientCommands) {
  const std::string path = skiff_test::make_temp_dir("server-line") + "/written.txt";
  // If this line ran as a command, it would create the file at path. The missing file afterwards
  // is thus evidence that it did not run.
  const std::string line = "//debugfilename " + path;
  struct row {
    const char *text;
    bool connected;
    std::vector<std::string> sent;
  } rows[] = {
      {line.c_str(), true, {line}},
      {"//quit", true, {"//quit"}},
      {"//debuglevel 3", true, {"//debuglevel 3"}},
      {"connect", false, {}},
      {"quit", false, {}},
  };
  for (const row &r : rows) {
    recording_command_target t;
    t.connected = r.connected;
    // The origin argument is what differs from typed input: these lines skip the client's command
    // table, and while disconnected they are dropped.
    send_command(t, r.text, true, command_origin::server, config);
    EXPECT_EQ(t.raw_lines, r.sent) << r.text;
    EXPECT_TRUE(t.calls.empty()) << r.text;
  }
  EXPECT_FALSE(skiff_test::file_exists(path));
  EXPECT_EQ(std::string(get_debug_logfile_name()), log_path);
  EXPECT_EQ(get_debug_level(), 1);
  // The same line typed by the player is the client's own command.
  send_command(target, line.c_str(), true, command_origin::player, config);
  // The player's copy of the line does create the file, so the earlier check could have failed and
  // means something.
  EXPECT_TRUE(skiff_test::file_exists(path));
}

TEST_F(DebugCommands, LevelCommandWithoutArgumentShowsTheStatus) {
  EXPECT_EQ(run("//debug"), "\nThe current debug level is:     1\nThe current debug filename is:  " + log_path +
                                "\n\nTo change the debug level, you must give a number between 0 and 3.\n\n");
  EXPECT_EQ(get_debug_level(), 1);
}

TEST_F(DebugCommands, FileCommandWithoutArgumentAsksForAName) {
  std::string shown = run("//debugfile");
  EXPECT_NE(shown.find("The current debug filename is:  " + log_path), std::string::npos);
  // Comparing from the end of the path onward pins the exact closing text, whatever name the
  // captured log has.
  EXPECT_EQ(shown.substr(shown.find(log_path) + log_path.size()),
            "\n\nYou must give a filename to change the debug file.\n\n");
}

TEST_F(DebugCommands, FileCommandSwitchesToTheNewFile) {
  std::string new_path = skiff_test::make_temp_dir("newlog") + "/new.txt";
  EXPECT_EQ(run(("//debugfilename " + new_path).c_str()), "\nDebug logfile changed.\n\n");
  EXPECT_EQ(std::string(get_debug_logfile_name()), new_path);
  // Writing through the logger and reading the new file shows that output really moved, not just
  // the stored name.
  debug_print("after the change\n");
  EXPECT_NE(skiff_test::read_file(new_path).find("after the change"), std::string::npos);
}

TEST_F(DebugCommands, FileCommandKeepsTheOldFileWhenTheNewOneFails) {
  // The directory does not exist, so opening fails whatever rights the user has. The old log must
  // then be open again under its old name.
  EXPECT_EQ(run("//debugfilename /nonexistent-dir/x/log.txt"),
            "\nUnable to open new logfile, old logfile not changed.\n\n");
  EXPECT_EQ(std::string(get_debug_logfile_name()), log_path);
  EXPECT_TRUE(debug_logfile_is_open());
}

TEST_F(DebugCommands, FileCommandWithoutAnOldFileReportsTheFailure) {
  // With no log open beforehand there is nothing to fall back on, so the message speaks of one
  // file rather than two.
  brel_client_debug_logfile_close();
  EXPECT_EQ(run("//debugfilename /nonexistent-dir/x/log.txt"),
            "\nUnable to open logfile.  Please try again with a different name/path.\n\n");
}

TEST_F(DebugCommands, FileCommandLosingBothFilesSaysSo) {
  std::string dir = skiff_test::make_temp_dir("vanishing");
  std::string old_path = dir + "/old.txt";
  brel_client_debug_logfile_close();
  brel_client_set_debug_logfile_name(old_path.c_str());
  brel_client_try_open_debug_logfile();
  ASSERT_TRUE(debug_logfile_is_open());
  // The file can be unlinked while it is still open. The directory has to go too, since reopening
  // the old name could otherwise just create the file again.
  ASSERT_EQ(unlink(old_path.c_str()), 0);
  ASSERT_EQ(rmdir(dir.c_str()), 0);
  EXPECT_EQ(run("//debugfilename /nonexistent-dir/x/log.txt"),
            "\nUnable to open new logfile, and could not re-open old logfile.  No logfile currently set.\n\n");
  EXPECT_FALSE(debug_logfile_is_open());
}

TEST_F(DebugCommands, StatusReportsAFailedOpen) {
  brel_client_debug_logfile_close();
  // A name is set while no log is open, so the status must report the failure and the name instead
  // of a level.
  brel_client_set_debug_logfile_name("/nonexistent-dir/y.txt");
  show_debug_status(target);
  EXPECT_EQ(target.display,
            "\n\nDebug logging is currently DISABLED - unable to open debug file.\nThe failed filename is:  "
            "/nonexistent-dir/y.txt\n\n");
}

TEST(ParseLeadingInt, ReadsTheLeadingNumber) {
  struct number_case {
    const char *text;
    int value;
  };
  // Leading blanks are skipped and reading stops at the first character that is not a digit, so "
  // -12abc" gives -12. A sign must touch its number, which makes "- 3" zero. A value too large for
  // an int stops at 2147483647, and null reads as 0.
  const number_case cases[] = {{"4000", 4000},    {"  -12abc", -12},          {"+7", 7},          {"x1", 0},
                               {"", 0},           {"99999999999", 2147483647}, {"- 3", 0},         {nullptr, 0}};
  for (const number_case &c : cases) EXPECT_EQ(parse_leading_int(c.text), c.value) << (c.text ? c.text : "null");
}

}  // namespace
