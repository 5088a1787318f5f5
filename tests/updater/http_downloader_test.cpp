/*
 * Runs brel_http_downloader against a local HTTP host and checks the returned 1 or 0, what reached
 * the file or callback, and what went to the debug log. The fixture captures the log and owns the
 * host; a test registers responses there, then goes through fetch or calls set_connection and
 * download itself. Limits, callbacks and the stop flag are set before the download starts. The log
 * text matters because quite different failures share the result 0.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "support/test_env.h"
#include "updater/brel_http_downloader.h"
#include "updater/test_http_host.h"

namespace {

using skiff_test::file_exists;
using skiff_test::read_file;

// GoogleTest builds a new fixture object for each TEST_F, so the host member is new each time too.
// A test hands fetch its own downloader when it needs options set beforehand or wants to query the
// object afterwards.
class HttpDownloader : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to connect
    // to an unusable port.
    ASSERT_GT(host.port(), 0) << "the HTTP host did not start";
    dir = skiff_test::make_temp_dir("download");
    log_path = skiff_test::capture_debug_log();
  }
  // Fetches path into a fresh file; the download's result.
  int fetch(const std::string &path, const std::string &file, brel_http_downloader *downloader = nullptr) {
    brel_http_downloader own;
    brel_http_downloader &d = downloader ? *downloader : own;
    // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
    // function returning int.
    EXPECT_EQ(d.set_connection("127.0.0.1", host.port(), 0), 1);
    return d.download("127.0.0.1", path.c_str(), file.c_str());
  }
  std::string log() const { return read_file(log_path); }

  skiff_test::test_http_host host;
  skiff_test::debug_level_guard level;
  std::string dir;
  std::string log_path;
};

TEST_F(HttpDownloader, ScriptedResponsesEndInTheRightFile) {
  const std::string long_header = "X-Padding: " + std::string(10000, 'p') + "\r\n";
  // A result of 0 does not imply that there is no file. A bad status or a bad length is noticed in
  // the head, before the file is made, while a body cut at 600 of 1000 bytes leaves those 600 on
  // disk.
  struct file_case {
    const char *name;
    std::string response;
    int result;
    bool file_made;
    std::string contents;
  } cases[] = {
      {"zero length", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 1, true, ""},
      {"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", 0, false, ""},
      {"301 is not followed", "HTTP/1.1 301 Moved\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n", 0, false, ""},
      {"lower-case length", "HTTP/1.1 200 OK\r\ncontent-length: 4\r\n\r\ndata", 1, true, "data"},
      {"length -1", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\ndata", 0, false, ""},
      {"length abc", "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\ndata", 0, false, ""},
      {"chunked hello in one read", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 1, true,
       "hello"},
      {"until close", "HTTP/1.1 200 OK\r\n\r\nuntil the end", 1, true, "until the end"},
      {"body cut at 600 of 1000", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(600, 'c'), 0, true,
       std::string(600, 'c')},
      {"chunked body cut", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", 0, true, "hello"},
      {"bare LF lines", "HTTP/1.1 200 OK\nContent-Length: 3\n\nabc", 1, true, "abc"},
      {"10000-character header", "HTTP/1.1 200 OK\r\n" + long_header + "Content-Length: 2\r\n\r\nok", 1, true, "ok"},
  };
  int index = 0;
  for (const file_case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "/case" + std::to_string(index);
    // The increment comes after path has used the same number, so /case1 goes with out1. The log
    // check below the loop relies on this: out1 belongs to the 404 row, the second one, and moving
    // that row changes the name to look for.
    const std::string file = dir + "/out" + std::to_string(index++);
    host.serve_raw(path, c.response);
    EXPECT_EQ(fetch(path, file), c.result);
    EXPECT_EQ(file_exists(file), c.file_made);
    if (c.file_made) {
      EXPECT_EQ(read_file(file), c.contents);
    }
  }
  EXPECT_NE(log().find("download failed for file '" + dir + "/out1'.  Aborting download."), std::string::npos);
  EXPECT_NE(log().find("got bad content length, line: Content-Length: abc"), std::string::npos);
}

TEST_F(HttpDownloader, FileArrivesByteForByteUnderAnEscapedPath) {
  std::string contents;
  // i * 7 alone would repeat every 256 bytes; i / 251 shifts the pattern. Byte 0 is 0, while byte
  // 256 is 1792 + 1, which is 1 after the cast, so a lost or doubled block of 256 bytes shows up
  // in the comparison.
  for (int i = 0; i < 300000; ++i) contents += (char)(i * 7 + i / 251);
  host.serve("/sound pack/big file.ogg", contents);
  std::vector<std::pair<int64_t, int64_t>> progress;
  brel_http_downloader downloader;
  // The lambda captures nothing, so it can serve as a plain function pointer; the vector reaches
  // it through the user pointer and must outlive the download.
  downloader.set_progress_callback(
      [](void *user, int64_t received, int64_t expected) {
        static_cast<std::vector<std::pair<int64_t, int64_t>> *>(user)->emplace_back(received, expected);
      },
      &progress);
  ASSERT_EQ(fetch("/sound pack/big file.ogg", dir + "/big", &downloader), 1);
  EXPECT_EQ(read_file(dir + "/big"), contents);
  // The host serves the path with its blanks, but on the wire they must be %20.
  EXPECT_NE(host.requests().find("GET /sound%20pack/big%20file.ogg HTTP/1.1\r\nHost: 127.0.0.1\r\n"), std::string::npos);
  ASSERT_GE(progress.size(), 2u);
  // The first report comes with 0 bytes received and the length already known, so a progress
  // display has its total from the start.
  EXPECT_EQ(progress.front(), std::make_pair(int64_t(0), int64_t(300000)));
  EXPECT_EQ(progress.back(), std::make_pair(int64_t(300000), int64_t(300000)));
}

int collect(void *user, const char *data, int length) {
  // The length is passed on because the data is a piece of the body and need not end in a null
  // character.
  static_cast<std::string *>(user)->append(data, length);
  return 1;
}

TEST_F(HttpDownloader, DataCallbackGetsTheBodyOnlyFor200) {
  host.serve("/list.txt", "one\ntwo\n");
  host.serve_raw("/moved", "HTTP/1.1 302 Found\r\nContent-Length: 3\r\n\r\nabc");
  std::string received;
  brel_http_downloader good;
  good.set_data_callback(collect, &received);
  ASSERT_EQ(good.set_connection("127.0.0.1", host.port(), 0), 1);
  EXPECT_EQ(good.download("127.0.0.1", "/list.txt"), 1);
  EXPECT_EQ(received, "one\ntwo\n");
  // Once a data callback is set, the same downloader refuses a download to a file. The result 0
  // alone could also come from the unregistered path /x, so the log line is what proves the
  // reason.
  EXPECT_EQ(good.download("127.0.0.1", "/x", (dir + "/x").c_str()), 0);
  EXPECT_NE(log().find("attempt to do file based download after setting data callback."), std::string::npos);

  std::string refused;
  brel_http_downloader bad;
  bad.set_data_callback(collect, &refused);
  ASSERT_EQ(bad.set_connection("127.0.0.1", host.port(), 0), 1);
  EXPECT_EQ(bad.download("127.0.0.1", "/moved"), 0);
  // The 302 response carries the body abc; none of it may reach the callback, which would
  // otherwise take it for list data.
  EXPECT_EQ(refused, "");
  EXPECT_NE(log().find("download failed in callback mode."), std::string::npos);
}

// The limit is tested in two ways. The endless body has to be stopped while its bytes are counted,
// whereas the 5000 announced bytes exceed the limit of 4999 by one and are refused before a file
// is made.
TEST_F(HttpDownloader, BodyPastTheSizeLimitStopsTheDownload) {
  host.serve_endless("/endless.ogg");
  host.serve("/announced.ogg", std::string(5000, 'a'));
  brel_http_downloader endless;
  endless.set_size_limit(100000);
  EXPECT_EQ(fetch("/endless.ogg", dir + "/endless", &endless), 0);
  EXPECT_LE(endless.received(), 100000);
  brel_http_downloader announced;
  announced.set_size_limit(4999);
  EXPECT_EQ(fetch("/announced.ogg", dir + "/announced", &announced), 0);
  EXPECT_FALSE(file_exists(dir + "/announced"));
  EXPECT_NE(log().find("passed the 100000 bytes expected"), std::string::npos);
}

TEST_F(HttpDownloader, SilentServerFailsAfterTheStallLimit) {
  host.serve_stall("/slow.ogg", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
  brel_http_downloader downloader;
  // The host sends 3 of the 10 announced bytes and then goes silent, so the short limit keeps the
  // test quick. The 3 bytes stay in the file although the download fails.
  downloader.set_stall_timeout_ms(300);
  EXPECT_EQ(fetch("/slow.ogg", dir + "/slow", &downloader), 0);
  EXPECT_EQ(read_file(dir + "/slow"), "abc");
  EXPECT_NE(log().find("no data from the server for 300 ms."), std::string::npos);
}

TEST_F(HttpDownloader, StopRequestEndsADownloadBetweenReads) {
  host.serve_stall("/slow.ogg", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
  // The flag is already set when the download begins, so the test needs no second thread and no
  // timing. The log message tells this end from a stall, which returns 0 as well.
  std::atomic<bool> stop{true};
  brel_http_downloader downloader;
  downloader.set_stop_flag(&stop);
  EXPECT_EQ(fetch("/slow.ogg", dir + "/slow", &downloader), 0);
  EXPECT_NE(log().find("stopped before the end of the data."), std::string::npos);
}

TEST_F(HttpDownloader, MissingArgumentsAndNoServerFail) {
  brel_http_downloader downloader;
  EXPECT_EQ(downloader.set_connection(nullptr, 80, 0), 0);
  EXPECT_EQ(downloader.download(nullptr, "/", "f"), 0);
  EXPECT_EQ(downloader.download("h", nullptr, "f"), 0);
  EXPECT_EQ(downloader.download("h", "/", nullptr), 0);
  // Leaving out the file name is a different case from passing null: without a callback it has its
  // own message, which the loop below looks for.
  EXPECT_EQ(downloader.download("h", "/"), 0);
  const std::string text = log();
  for (const char *message :
       {"set_connection(), NULL host name.", "download(), NULL host.", "download(), NULL path.",
        "download(), NULL destination file name.", "NULL destination file name and NULL download data callback."})
    EXPECT_NE(text.find(message), std::string::npos) << message;

  brel_http_downloader refused;
  // set_connection accepts the port although nothing is expected to listen there; the failure
  // appears in download, which must not leave an empty file behind.
  ASSERT_EQ(refused.set_connection("127.0.0.1", 1, 0), 1);
  EXPECT_EQ(refused.download("127.0.0.1", "/", (dir + "/none").c_str()), 0);
  EXPECT_NE(log().find("download(), connect failed."), std::string::npos);
  EXPECT_FALSE(file_exists(dir + "/none"));
}

}  // namespace
