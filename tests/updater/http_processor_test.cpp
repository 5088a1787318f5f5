/*
 * Drives brel_http_data_processor_oline directly with strings, without a socket. run feeds a
 * response to a new engine, recording_callbacks turns the reports into text events, and the main
 * test compares those events for different ways of cutting the same bytes. Response bytes go in
 * through receive_data; connection_closed then decides whether what has arrived counts as
 * finished. Further tests cover the request text, the closing request, the error state and the
 * fields read from a response head.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_env.h"
#include "updater/brel_http_data_processor_oline.h"

namespace {

// Records what the engine reports, merging adjacent body pieces so that every
// way of cutting the input can be compared; checks the calling order.
class recording_callbacks : public brel_http_callbacks {
 public:
  std::vector<std::string> events;
  // Makes the data callback return 0, which the engine must treat as an error.
  bool refuse_data = false;
  // True from the head of a message until its completion. It catches body data outside a message,
  // a second head before the first message is complete, and a connection reported done too early.
  bool in_message = false;

  void callback_connection_done() override {
    EXPECT_FALSE(in_message);
    events.push_back("done");
  }
  int callback_message_received(const brel_http_data_processor_oline &p) override {
    EXPECT_FALSE(in_message);
    in_message = true;
    // The length is -1 when the head gives none, as with a chunked body or one that runs until the
    // close.
    events.push_back("head " + std::to_string(p.status_code()) + " " + std::to_string(p.content_length()));
    return 1;
  }
  int callback_message_complete() override {
    EXPECT_TRUE(in_message);
    in_message = false;
    events.push_back("complete");
    return 1;
  }
  int callback_content_data_received(const char *data, int length) override {
    EXPECT_TRUE(in_message);
    // The engine must not report empty pieces; they would add a bare "data:" event and make the
    // result depend on the cuts.
    EXPECT_GT(length, 0);
    if (refuse_data) return 0;
    // With "hel" and "lo" arriving separately, the second is appended to "data:hel", giving the
    // same "data:hello" as a single piece. compare stops at the end of shorter events such as
    // "done", so no length check is needed.
    if (!events.empty() && events.back().compare(0, 5, "data:") == 0)
      events.back().append(data, length);
    else
      events.push_back("data:" + std::string(data, length));
    return 1;
  }
  int callback_content_body_get_tx_data(char *, int) override {
    ADD_FAILURE() << "no request body is ever sent";
    return -1;
  }
};

// Tells three endings apart: a finished response has error false and closed 1, one cut short by
// the close has error false and closed 0, and a malformed one has error true and closed -1.
struct outcome {
  std::vector<std::string> events;
  bool error = false;
  int closed = -1;  // connection_closed's result, -1 when not called after an error
};

// Feeds the response in pieces ending at the cuts, then tells of the close.
outcome run(const std::string &response, const std::vector<size_t> &cuts) {
  recording_callbacks callbacks;
  brel_http_data_processor_oline processor;
  processor.set_callbacks(&callbacks);
  processor.set_close_after_message(true);
  EXPECT_EQ(processor.start_http_GET("host", "/f"), 1);
  char sink[512];
  // Takes the whole request out of the engine before any response goes in, as on a real
  // connection. The bytes are dropped, since other tests check them.
  while (processor.get_tx_data(sink, sizeof(sink)) > 0) {
  }
  outcome result;
  size_t start = 0;
  std::vector<size_t> ends = cuts;
  // The end of the response is always the last cut, so an empty list of cuts means one single
  // piece. The cuts must be in ascending order.
  ends.push_back(response.size());
  for (size_t end : ends) {
    // Empty pieces are skipped. For the empty response nothing is fed at all, and the outcome
    // rests on connection_closed alone.
    if (end > start && processor.receive_data(response.data() + start, (int)(end - start)) < 0) {
      result.error = true;
      // After an error neither more data nor the close is passed on, which leaves closed at -1.
      break;
    }
    start = end;
  }
  if (!result.error) result.closed = processor.connection_closed();
  result.events = callbacks.events;
  return result;
}

// One response with the events it must cause. Rows that expect an error carry -1 in closed,
// because run does not report the close after an error.
struct response_case {
  const char *name;
  std::string response;
  std::vector<std::string> events;
  bool error;
  int closed;
};

// Holds the status line without the blank line that ends a head, so a case can add its own header
// lines after it.
const std::string ok_head = "HTTP/1.1 200 OK\r\n";

// Some rows fix less obvious rules. With Content-Length 2 and the bytes "okHTTP/1.1 204 No", the
// body is "ok" and the rest is read as a second response with its own "done". A 100 response is
// completed without "done", because the real answer is still to come. A 304 reports its length of
// 10 but waits for no body. Chunked coding counts in HTTP/1.1 only: under HTTP/1.0 the chunk text
// "1\r\nx" itself is the body.
std::vector<response_case> response_cases() {
  const std::string long_header = "X-Padding: " + std::string(10000, 'a') + "\r\n";
  return {
      {"identity", ok_head + "Content-Length: 5\r\n\r\nhello", {"head 200 5", "data:hello", "complete", "done"}, false, 1},
      {"zero length", ok_head + "Content-Length: 0\r\n\r\n", {"head 200 0", "complete", "done"}, false, 1},
      {"lower-case length", ok_head + "content-length: 3\r\n\r\nabc", {"head 200 3", "data:abc", "complete", "done"}, false, 1},
      {"negative length", ok_head + "Content-Length: -1\r\n\r\n", {}, true, -1},
      {"word length", ok_head + "Content-Length: abc\r\n\r\n", {}, true, -1},
      {"length beyond 64 bits", ok_head + "Content-Length: 99999999999999999999999\r\n\r\n", {}, true, -1},
      {"length above the limit", ok_head + "Content-Length: 2000000000000\r\n\r\n", {}, true, -1},
      {"bytes after the length stay out of the body", ok_head + "Content-Length: 2\r\n\r\nokHTTP/1.1 204 No\r\n\r\n",
       {"head 200 2", "data:ok", "complete", "done", "head 204 -1", "complete", "done"}, false, 1},
      {"chunked", ok_head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       {"head 200 -1", "data:hello", "complete", "done"}, false, 1},
      {"chunk extension and trailer",
       ok_head + "Transfer-Encoding: Chunked\r\n\r\n5;name=v\r\nhello\r\n6\r\n world\r\n0\r\nX-Sum: 1\r\n\r\n",
       {"head 200 -1", "data:hello world", "complete", "done"}, false, 1},
      {"chunked with bare LF", "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n5\nhello\n0\n\n",
       {"head 200 -1", "data:hello", "complete", "done"}, false, 1},
      {"chunk size not hexadecimal", ok_head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", {"head 200 -1"}, true, -1},
      {"chunk size beyond the limit", ok_head + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n",
       {"head 200 -1"}, true, -1},
      {"chunk without its line end", ok_head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhelloX\r\n",
       {"head 200 -1", "data:hello"}, true, -1},
      {"chunked body cut before the last chunk", ok_head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
       {"head 200 -1", "data:hello"}, false, 0},
      {"until close", ok_head + "Content-Type: text/plain\r\n\r\nabc", {"head 200 -1", "data:abc", "complete", "done"},
       false, 1},
      {"chunked names in HTTP/1.0 read until close", "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx",
       {"head 200 -1", "data:1\r\nx", "complete", "done"}, false, 1},
      {"identity cut short", ok_head + "Content-Length: 1000\r\n\r\n" + std::string(600, 'b'),
       {"head 200 1000", "data:" + std::string(600, 'b')}, false, 0},
      {"bare LF lines", "HTTP/1.1 200 OK\nContent-Length: 5\n\nhello", {"head 200 5", "data:hello", "complete", "done"},
       false, 1},
      {"LF CR lines", "HTTP/1.1 200 OK\n\rContent-Length: 2\n\r\n\rhi", {"head 200 2", "data:hi", "complete", "done"},
       false, 1},
      {"bare LF head ended by the close", "HTTP/1.1 204 No Content\n\n", {"head 204 -1", "complete", "done"}, false, 1},
      {"10000-character header line", ok_head + long_header + "Content-Length: 2\r\n\r\nok",
       {"head 200 2", "data:ok", "complete", "done"}, false, 1},
      {"404 body is still reported", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone",
       {"head 404 4", "data:gone", "complete", "done"}, false, 1},
      {"no body for 304", "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n", {"head 304 10", "complete", "done"},
       false, 1},
      {"interim response first", "HTTP/1.1 100 Continue\r\n\r\n" + ok_head + "Content-Length: 2\r\n\r\nok",
       {"head 100 -1", "complete", "head 200 2", "data:ok", "complete", "done"}, false, 1},
      {"empty lines before the status line", "\r\n\r\n" + ok_head + "Content-Length: 1\r\n\r\nz",
       {"head 200 1", "data:z", "complete", "done"}, false, 1},
      {"status line without reason", "HTTP/1.1 200\r\n\r\n", {}, true, -1},
      {"status not a number", "HTTP/1.1 OK fine\r\n\r\n", {}, true, -1},
      {"status zero", "HTTP/1.1 0 Zero\r\n\r\n", {}, true, -1},
      {"not a status line", "hello there\r\n", {}, true, -1},
      {"nothing before the close", "", {}, false, 0},
      {"head cut short", ok_head + "Content-Le", {}, false, 0},
  };
}

// The network may split a response anywhere, so the reports must not depend on the cuts. A fault
// in keeping state between calls, for example inside a CR LF pair or a chunk size, shows up here
// together with the name of the case.
TEST(HttpProcessor, ResponsesCutEveryWayGiveTheSameReports) {
  for (const response_case &c : response_cases()) {
    SCOPED_TRACE(c.name);
    outcome whole = run(c.response, {});
    EXPECT_EQ(whole.events, c.events);
    EXPECT_EQ(whole.error, c.error);
    EXPECT_EQ(whole.closed, c.closed);
    std::vector<size_t> every_byte;
    // Cuts run from 1 to size - 1, as run adds the final one. A response of 4 bytes gets the cuts
    // 1, 2 and 3 and so arrives in four pieces.
    for (size_t i = 1; i < c.response.size(); ++i) every_byte.push_back(i);
    outcome bytewise = run(c.response, every_byte);
    EXPECT_EQ(bytewise.events, c.events) << "byte by byte";
    EXPECT_EQ(bytewise.closed, c.closed) << "byte by byte";
    // Trying each single cut costs one run per byte, so the work grows with the square of the
    // length. The long cases, such as the 10000-character header, are left with the whole and
    // byte-by-byte runs.
    if (c.response.size() > 200) continue;
    for (size_t cut = 1; cut < c.response.size(); ++cut) {
      outcome split = run(c.response, {cut});
      EXPECT_EQ(split.events, c.events) << "cut at " << cut;
      EXPECT_EQ(split.error, c.error) << "cut at " << cut;
      EXPECT_EQ(split.closed, c.closed) << "cut at " << cut;
    }
  }
}

std::string request_for(const char *path, bool close) {
  brel_http_data_processor_oline processor;
  processor.set_close_after_message(close);
  EXPECT_EQ(processor.start_http_GET("sounds.example", path), 1);
  std::string request;
  // The tiny buffer makes the engine hand out the request over many calls, so a mistake in
  // resuming where the last call stopped would garble the text.
  char buffer[7];
  for (int n; (n = processor.get_tx_data(buffer, sizeof(buffer))) > 0;) request.append(buffer, n);
  return request;
}

TEST(HttpProcessor, RequestEscapesThePathAndAsksForIdentity) {
  // A blank, a byte above 127 and the DEL character are each written as % and two lower-case
  // hexadecimal digits, while slashes and the dot stay as they are.
  EXPECT_EQ(request_for("/sound pack/caf\xe9\x7f.ogg", true),
            "GET /sound%20pack/caf%e9%7f.ogg HTTP/1.1\r\nHost: sounds.example\r\nContent-Length: 0\r\n"
            "Accept-Encoding: identity\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(request_for("", false),
            "GET / HTTP/1.1\r\nHost: sounds.example\r\nContent-Length: 0\r\nAccept-Encoding: identity\r\n\r\n");
  // A null path is requested as "/", just like an empty one. The first 16 characters are exactly
  // the request line with its CR LF.
  EXPECT_EQ(request_for(nullptr, false).substr(0, 16), "GET / HTTP/1.1\r\n");
}

TEST(HttpProcessor, ClosingRequestAllowsNoSecond) {
  brel_http_data_processor_oline processor;
  processor.set_close_after_message(true);
  EXPECT_EQ(processor.start_http_GET("h", "/a"), 1);
  EXPECT_TRUE(processor.connection_will_close());
  // Once a request has announced the close, a second one could not be answered on this connection,
  // so it is refused with 0.
  EXPECT_EQ(processor.start_http_GET("h", "/b"), 0);
  char buffer[8];
  // A buffer of length 0 gives -1 even though the request is still waiting to be sent. Returning 0
  // would look like the end of the request to a loop such as the one in request_for.
  EXPECT_EQ(processor.get_tx_data(buffer, 0), -1);
}

// The error must last: after the refused body, receiving and sending return -1 and the close
// returns 0, so a caller cannot mistake the broken response for a finished one.
TEST(HttpProcessor, RefusingCallbackLeavesTheEngineInError) {
  recording_callbacks callbacks;
  callbacks.refuse_data = true;
  brel_http_data_processor_oline processor;
  processor.set_callbacks(&callbacks);
  processor.start_http_GET("h", "/");
  const std::string response = ok_head + "Content-Length: 5\r\n\r\nhello";
  EXPECT_EQ(processor.receive_data(response.data(), (int)response.size()), -1);
  EXPECT_TRUE(processor.in_error());
  EXPECT_EQ(processor.receive_data("x", 1), -1);
  char buffer[8];
  EXPECT_EQ(processor.get_tx_data(buffer, sizeof(buffer)), -1);
  EXPECT_EQ(processor.connection_closed(), 0);
}

// The version code is ten times the version number, so 1.1 gives 11, but 0.9 gives 0. Names and
// values are matched without regard to case, parameters after the content type are ignored, and
// "close" is found inside a list such as "keep-alive, close".
TEST(HttpProcessor, ResponseFieldsAreRead) {
  struct field_case {
    std::string head;
    int version_code;
    int content_type_code;
    bool will_close;
  } cases[] = {
      {"HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n", 10, HTTP_CONTENT_TEXT_HTML, false},
      {"http/1.1 200 OK\r\nCONTENT-TYPE: Application/JSON\r\nConnection: keep-alive, close\r\n", 11,
       HTTP_CONTENT_JSON, true},
      {"HTTP/0.9 200 OK\r\nContent-Type: application/rss+xml\r\n", 0, HTTP_CONTENT_RSS_XML, false},
      {"HTTP/2 200 OK\r\nContent-Type: image/png\r\nConnection: te\r\n", 20, HTTP_CONTENT_OTHER, false},
      {"HTTP/1.1 200 OK\r\nContent-Type:\r\nConnection: upgrade\r\n", 11, HTTP_CONTENT_NONE, false},
  };
  for (const field_case &c : cases) {
    SCOPED_TRACE(c.head);
    recording_callbacks callbacks;
    brel_http_data_processor_oline processor;
    processor.set_callbacks(&callbacks);
    // The zero length and the blank line complete the message within one call, so the fields are
    // read after a finished response and no close is needed.
    const std::string response = c.head + "Content-Length: 0\r\n\r\n";
    ASSERT_EQ(processor.receive_data(response.data(), (int)response.size()), 1);
    EXPECT_EQ(processor.version_code(), c.version_code);
    EXPECT_EQ(processor.content_type_code(), c.content_type_code);
    // No request was started here, so the answer comes from the response alone. Under HTTP/1.0
    // without a Connection header it is still false.
    EXPECT_EQ(processor.connection_will_close(), c.will_close);
    EXPECT_EQ(processor.reason_phrase(), "OK");
  }
}

// The code 20 does not prove version 2: "0", "0.9999999" and text that is no number give it too,
// while "0.5" gives 0.
TEST(HttpProcessor, VersionNumbers) {
  EXPECT_EQ(brel_http_data_processor_oline::try_extract_http_version_number("1.0"), 10);
  EXPECT_EQ(brel_http_data_processor_oline::try_extract_http_version_number("1.1"), 11);
  EXPECT_EQ(brel_http_data_processor_oline::try_extract_http_version_number("0.5"), 0);
  EXPECT_EQ(brel_http_data_processor_oline::try_extract_http_version_number("0.9999999"), 20);
  EXPECT_EQ(brel_http_data_processor_oline::try_extract_http_version_number("0"), 20);
  EXPECT_EQ(brel_http_data_processor_oline::try_extract_http_version_number("x.y"), 20);
}

}  // namespace
