// Saving the scrollback: the HTML page against an expected file, the plain
// text, the style classes, and saves that fail (no directory, a full disk)
// leaving no file under the chosen name.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "support/test_env.h"
#include "text/ansi_color_schemes.h"
#include "text/ansi_interpreter.h"
#include "text/brel_log_export.h"
#include "text/textctrl_fixture.h"

namespace {
using skiff_test::file_exists;
using skiff_test::make_temp_dir;
using skiff_test::read_file;

// Wed Jun 30 21:49:08 1993 in UTC.
constexpr std::time_t stamp_time = 741476948;

struct Display {
  Display() : ansi(model) {
    text_test::set_fixed_metrics(model);
    model.set_client_size(1000, 100);
  }
  brel_textctrl_model model;
  brel_ansi_interpreter ansi;
};

// Sets the process to UTC for one scope and restores the old zone, or its absence, at the end.
// tzset makes the C library take up the new TZ value.
struct utc_zone {
  utc_zone() {
    const char *old = getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv. had tells an empty TZ
    // from an unset one.
    if (old) saved = old, had = true;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~utc_zone() {
    if (had) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  std::string saved;
  bool had = false;
};

// Every colour in every shade, the characters HTML must escape, a high
// character from a client message, and text still pending when saved.
void fill_every_colour(Display &d) {
  static const char *const codes[] = {"37", "31", "33", "32", "36", "34", "35"};
  // The shades are dim, normal and bold. Each replaces the one before, so no reset is needed
  // between the 21 runs.
  static const char *const shades[] = {"2", "22", "1"};
  for (const char *code : codes) {
    for (const char *shade : shades) {
      const std::string run = std::string("\x1b[") + shade + "m\x1b[" + code + "m" + code + "/" + shade + " ";
      d.ansi.receive_text(run.data(), (int)run.size());
    }
    d.ansi.receive_text("\n", 1);
  }
  const std::string escapes = "\x1b[0ma < b && c > d\n";
  d.ansi.receive_text(escapes.data(), (int)escapes.size());
  // The two bytes of the accented letter each become a dot in the plain file, so the word is saved
  // as caf.. there.
  d.ansi.add_text("caf\xc3\xa9 \t tab\r\n");
  // No newline or colour change follows, so this text has to be picked up by the save itself.
  d.ansi.add_text("still pending");
}

std::string save(Display &d, brel_log_format format, const std::string &path) {
  // The fixed time keeps the page's date the same on each run, which a comparison with a stored
  // file depends on.
  EXPECT_EQ(save_log_file(path.c_str(), d.ansi.render_list(), format, stamp_time), brel_log_save_result::saved);
  return read_file(path);
}
}  // namespace

TEST(LogExport, HtmlPageMatchesExpectedFile) {
  // Without it the printed time would shift with the machine's zone.
  utc_zone utc;
  set_ansi_color_scheme(1);  // the page keeps the default scheme whatever the screen shows
  Display d;
  fill_every_colour(d);
  const std::string html = save(d, brel_log_format::html, make_temp_dir("html") + "/log.html");
  set_ansi_color_scheme(0);
  EXPECT_EQ(html, read_file(skiff_test::source_dir() + "/tests/text/data/log_export_expected.html"));
}

TEST(LogExport, PlainTextKeepsCharactersAndLineEnds) {
  Display d;
  fill_every_colour(d);
  const std::string plain = save(d, brel_log_format::plain, make_temp_dir("plain") + "/log.txt");
  // The first two rows are 17 characters each with their newline, which leaves 6 of the third.
  EXPECT_EQ(plain.substr(0, 40), "37/2 37/22 37/1 \n31/2 31/22 31/1 \n33/2 3");
  EXPECT_NE(plain.find("a < b && c > d\ncaf.. \t tab\r\nstill pending"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("\x1b"), std::string::npos);
}

TEST(LogExport, EmptyDisplayGivesHeaderAndFooterOnly) {
  utc_zone utc;
  Display d;
  const std::string dir = make_temp_dir("empty");
  const std::string html = save(d, brel_log_format::html, dir + "/log.html");
  EXPECT_NE(html.find("<body><pre><tt>\n\n</tt></pre></body>\n</html>\n"), std::string::npos);
  // The newline inside the title is the one that ends a date in ctime form.
  EXPECT_NE(html.find("<title>Vellmoor Logfile - Wed Jun 30 21:49:08 1993\n</title>"), std::string::npos);
  EXPECT_EQ(save(d, brel_log_format::plain, dir + "/log.txt"), "");
}

TEST(LogExport, StyleClassesByCodeAndAttributes) {
  struct row {
    int code, attributes;
    const char *name;
  };
  // Bit 4 gives the prefix b and bit 8 the prefix d; with both, 12, b wins. Bit 2 changes nothing,
  // code 0 counts as white, and the codes outside 0x31 to 0x37 other than 0 give bogus, with or
  // without bit 4.
  const row rows[] = {
      {0x31, 4, "bred"},     {0x33, 8, "dyellow"}, {0, 4, "bwhite"},  {0x31, 12, "bred"},
      {0x37, 0, "white"},    {0x32, 0, "green"},   {0x34, 8, "dblue"}, {0x35, 4, "bpurple"},
      {0x36, 2, "cyan"},     {0x38, 0, "bogus"},   {7, 4, "bogus"},
  };
  for (const row &r : rows)
    EXPECT_STREQ(render_get_html_color(r.code, r.attributes), r.name) << r.code << " " << r.attributes;
}

TEST(LogExport, MissingDirectoryIsReportedAndWritesNothing) {
  Display d;
  d.ansi.add_text("hello\n");
  const std::string path = make_temp_dir("gone") + "/no/such/dir/log.html";
  EXPECT_EQ(save_log_file(path.c_str(), d.ansi.render_list(), brel_log_format::html, stamp_time),
            brel_log_save_result::open_failed);
  EXPECT_FALSE(file_exists(path));
  const std::string report = log_save_report(path.c_str(), brel_log_format::html, brel_log_save_result::open_failed);
  EXPECT_EQ(report, "\n\nError - unable to open file '" + path + "'.\nLogfile was not saved!\n\n");
}

// A file-size limit stands in for a full disk: writes past it fail.
TEST(LogExport, FullDiskLeavesNoFileAndSaysSo) {
  Display d;
  const std::string line(200, 'x');
  // 200 lines of 201 bytes make 40200 bytes, well past the 4096 allowed below.
  for (int i = 0; i < 200; ++i) d.ansi.add_text((line + "\n").c_str());
  const std::string dir = make_temp_dir("full");
  const std::string path = dir + "/log.html";
  const std::string kept = dir + "/kept.txt";
  skiff_test::write_file(kept, "older log");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process; ignored, a write past the limit fails with an error
  // the save can report.
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit drops, so an ordinary process may raise it again afterwards.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // Both results are kept and checked after the limit is lifted, so the test's own output is not
  // cut.
  const brel_log_save_result html = save_log_file(path.c_str(), d.ansi.render_list(), brel_log_format::html, 0);
  const brel_log_save_result plain = save_log_file(kept.c_str(), d.ansi.render_list(), brel_log_format::plain, 0);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(html, brel_log_save_result::write_failed);
  EXPECT_EQ(plain, brel_log_save_result::write_failed);
  EXPECT_FALSE(file_exists(path));
  // The failed save has not touched the file that already had this name.
  EXPECT_EQ(read_file(kept), "older log");
  EXPECT_EQ(log_save_report(path.c_str(), brel_log_format::html, html),
            "\n\nError - unable to write file '" + path + "'.\nLogfile was not saved!\n\n");
  // No temporary file is left beside them either.
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"kept.txt"});
}

TEST(LogExport, SuccessReportNamesTheFormat) {
  EXPECT_EQ(log_save_report("/tmp/a.html", brel_log_format::html, brel_log_save_result::saved),
            "\n\nHTML log saved to file '/tmp/a.html'.\n\n");
  // Two dots stand for the two bytes of the letter, and the third is the one before txt.
  EXPECT_EQ(log_save_report("/tmp/\xc3\xa9.txt", brel_log_format::plain, brel_log_save_result::saved),
            "\n\nPlain text log saved to file '/tmp/...txt'.\n\n");
}
