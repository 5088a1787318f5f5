/*
 * Composes GET requests into a byte queue and parses the response bytes that the owner pushes in.
 * receive_data passes body data straight to the callbacks and feeds the rest byte by byte to
 * take_line_byte; handle_line then sends each finished line to the status, header, chunk or
 * trailer step. finish_message resets the line state so that another response can follow on the
 * same connection. An error is permanent: nothing clears error_, and requests, sending and
 * receiving are refused from then on. The callbacks must be set before bytes are received, since
 * the pointer is used unchecked.
 */
#include "updater/brel_http_data_processor_oline.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "config/brel_xml_log.h"
#include "support/string_helpers.h"

namespace {

const char *const processor_name = "brel_http_data_processor_oline";

bool starts_with_ignoring_case(const std::string &text, const char *prefix) {
  size_t length = strlen(prefix);
  if (text.size() < length) return false;
  for (size_t i = 0; i < length; ++i)
    if (fold_case(text[i]) != fold_case(prefix[i])) return false;
  return true;
}

// Relies on is_word_end being true for the terminating zero, which is what stops the scan in a
// text without blanks.
std::string first_word(const char *text) {
  const char *end = text;
  while (!is_word_end(*end)) ++end;
  return std::string(text, end);
}

const char *skip_blanks(const char *text) {
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

// The text after the header name, blanks skipped and cut to limit characters.
std::string header_rest(const char *line, size_t limit) {
  const char *rest = line;
  while (!is_word_end(*rest)) ++rest;
  rest = skip_blanks(rest);
  std::string value(rest, std::min(strlen(rest), limit));
  return value;
}

// A decimal length: a digit, or '+'/'-' followed by a digit, then digits only.
// False for a negative value or one above limit.
bool parse_length(const char *text, int64_t limit, int64_t *out) {
  bool negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  if (*text < '0' || *text > '9') return false;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Testing the limit after each digit also prevents overflow: with a limit of 2^40 the value
    // never gets past 2^40 * 10 + 9.
    value = value * 10 + (*text - '0');
    if (value > limit) return false;
  }
  if (!is_word_end(*text)) return false;
  // A minus sign is tolerated only on zero, so "-0" gives 0 and "-5" is refused.
  if (negative && value != 0) return false;
  *out = value;
  return true;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int classify_content_type(const std::string &text) {
  // Parameters are cut off first, so "text/html; charset=utf-8" is looked up as "text/html".
  std::string type = text.substr(0, text.find_first_of("; \t"));
  for (char &c : type) c = fold_case(c);
  static const struct {
    const char *name;
    int code;
  } types[] = {{"text/plain", HTTP_CONTENT_TEXT_PLAIN},
               {"text/html", HTTP_CONTENT_TEXT_HTML},
               {"application/x-www-form-urlencoded", HTTP_CONTENT_FORM_URLENCODED},
               {"application/xml", HTTP_CONTENT_XML},
               {"application/rss+xml", HTTP_CONTENT_RSS_XML},
               {"application/json", HTTP_CONTENT_JSON}};
  for (const auto &entry : types)
    if (type == entry.name) return entry.code;
  return HTTP_CONTENT_OTHER;
}

// Bytes that may not appear raw in a request line become %xx.
void append_escaped_path(std::string &request, const char *path) {
  static const char digits[] = "0123456789abcdef";
  for (const unsigned char *p = (const unsigned char *)path; *p; ++p) {
    // A blank becomes %20, and a CR or LF in the path cannot end the request line early. '%'
    // itself passes unchanged, so a path that is already escaped is not escaped twice.
    if (*p <= 32 || *p >= 127) {
      request += '%';
      request += digits[*p >> 4];
      request += digits[*p & 15];
    } else {
      request += (char)*p;
    }
  }
}

}  // namespace

brel_http_data_processor_oline::brel_http_data_processor_oline() = default;

int brel_http_data_processor_oline::try_extract_http_version_number(const char *text) {
  std::string word = first_word(text);
  if (word == "1.0") return 10;
  if (word == "1.1") return 11;
  char *end = nullptr;
  double value = strtod(word.c_str(), &end);
  // A readable number between 0 and 1 counts as older than 1.0: "0.9" gives 0, while "1.2", "2"
  // and "abc" all fall through to 20.
  if (!word.empty() && end && *end == 0 && value > 0 && value + 0.000001 < 1) return 0;
  return 20;
}

int brel_http_data_processor_oline::start_http_GET(const char *host, const char *path) {
  // Once the connection is due to close, no further request may be queued on it.
  if (error_ || connection_will_close_) return 0;
  method_ = "GET";
  if (!path || !*path) path = "/";
  std::string request = method_ + " ";
  append_escaped_path(request, path);
  request += " HTTP/1.1\r\nHost: ";
  request += host ? host : "";
  request += "\r\nContent-Length: 0\r\nAccept-Encoding: identity\r\n";
  // A status code of 0 means no response yet, whose version code says nothing.
  if (close_after_message_ || (status_code_ > 0 && version_code_ <= 10)) {
    request += "Connection: close\r\n";
    // Set together with the header, so later GETs are refused and finish_message reports the
    // connection as done after the response.
    connection_will_close_ = true;
  }
  request += "\r\n";
  // A request queued only in part would reach the peer broken, so a short count is an error.
  if (queue_.put_bytes(request.data(), (int)request.size()) != (int)request.size()) return fail();
  awaiting_response_ = true;
  return 1;
}

int brel_http_data_processor_oline::get_tx_data(char *buffer, int size) {
  if (error_ || size <= 0 || !buffer) return -1;
  return queue_.read_block(buffer, size);
}

int brel_http_data_processor_oline::fail() {
  error_ = true;
  return -1;
}

int brel_http_data_processor_oline::refuse() { return fail(); }

// Accepts CR, LF, CR LF and LF CR as line ends. The first end byte is only remembered, because the
// next byte decides whether it belongs to a pair. In "A\nB" the 'B' completes the line "A" but is
// not consumed, and the caller must offer it again once the line has been handled.
bool brel_http_data_processor_oline::take_line_byte(char byte) {
  if (pending_end_) {
    bool pair = (pending_end_ == '\r' && byte == '\n') || (pending_end_ == '\n' && byte == '\r');
    pending_end_ = 0;
    line_complete_ = true;
    return pair;
  }
  if (byte == '\r' || byte == '\n') {
    pending_end_ = byte;
    return true;
  }
  if ((int)line_.size() < max_line_length) line_ += byte;
  return true;
}

bool brel_http_data_processor_oline::flush_pending_line_end() {
  if (!pending_end_) return false;
  pending_end_ = 0;
  line_complete_ = true;
  return true;
}

int brel_http_data_processor_oline::receive_data(const char *bytes, int count) {
  if (error_ || count <= 0 || !bytes) return -1;
  int used = 0;
  while (used < count) {
    // These two body kinds have no framing of their own, so the bytes bypass the line reader.
    if (in_body_ && (body_ == body_mode::identity || body_ == body_mode::until_close)) {
      int64_t piece = count - used;
      // Stops at the announced length: with 10 announced, 8 received and 5 at hand, 2 go to the
      // body and the other 3 begin the next message.
      if (body_ == body_mode::identity) piece = std::min(piece, content_length_ - body_received_);
      if (!callbacks_->callback_content_data_received(bytes + used, (int)piece)) return refuse();
      used += (int)piece;
      body_received_ += piece;
      if (body_ == body_mode::identity && body_received_ == content_length_ && finish_message() < 0) return -1;
      continue;
    }
    if (in_body_ && chunk_ == chunk_state::data) {
      int piece = (int)std::min<int64_t>(count - used, chunk_left_);
      if (!callbacks_->callback_content_data_received(bytes + used, piece)) return refuse();
      used += piece;
      body_received_ += piece;
      chunk_left_ -= piece;
      // The line end after the chunk's data must be read before the next size line.
      if (chunk_left_ == 0) chunk_ = chunk_state::data_end;
      continue;
    }
    // A byte that is not consumed has completed a line, so that line is handled first. It may have
    // ended the headers, and the same byte is then the first of the body.
    if (take_line_byte(bytes[used])) ++used;
    if (line_complete_ && handle_line() < 0) return -1;
  }
  return 1;
}

int brel_http_data_processor_oline::connection_closed() {
  if (error_) return 0;
  // A lone CR or LF may still hold back a finished line, such as the empty one that ends the
  // headers. It is handled before the tests below because it can change in_body_ and complete the
  // message.
  if (!in_body_ || body_ == body_mode::chunked) {
    if (flush_pending_line_end() && handle_line() < 0) return 0;
  }
  // For a body without a known length, the close is its regular end.
  if (in_body_ && body_ == body_mode::until_close) return finish_message() < 0 ? 0 : 1;
  if (in_body_) {
    xml_logf("Warning in %s::connection_closed(), body cut short after %lld bytes.", processor_name,
             (long long)body_received_);
    return 0;
  }
  // Lines already read mean the headers were cut short; otherwise a request may still be waiting
  // for its response.
  if (message_lines_ > 0 || awaiting_response_) return 0;
  return 1;
}

int brel_http_data_processor_oline::handle_line() {
  line_complete_ = false;
  std::string line;
  // Leaves line_ empty, ready for the next line.
  line.swap(line_);
  // Tested first because finish_message has already run when the trailer arrives. Without this,
  // trailer lines would be taken for the next status line; they are dropped up to the empty line.
  if (in_trailer_) {
    if (line.empty()) in_trailer_ = false;
    return 1;
  }
  if (in_body_) return handle_chunk_line_text(line);
  if (message_lines_ == 0) {
    // Empty lines in front of a status line are skipped and not counted.
    if (line.empty()) return 1;
    ++message_lines_;
    return handle_status_line(line);
  }
  ++message_lines_;
  if (line.empty()) return handle_headers_end();
  return header_line_parse(line);
}

// Clears what belongs to one response. connection_will_close_ is left alone because it holds for
// the whole connection.
void brel_http_data_processor_oline::reset_response() {
  version_code_ = 20;
  status_code_ = 0;
  version_.clear();
  reason_.clear();
  content_length_ = -1;
  transfer_encoding_.clear();
  chunked_ = false;
  content_type_.clear();
  content_type_code_ = HTTP_CONTENT_NONE;
}

int brel_http_data_processor_oline::handle_status_line(const std::string &line) {
  reset_response();
  if (!starts_with_ignoring_case(line, "HTTP/")) {
    xml_logf("Warning in %s::header_line_parse(), response does not start with a status line '%s'.",
             processor_name, line.c_str());
    return fail();
  }
  const char *text = line.c_str();
  version_ = first_word(text).substr(0, 31);
  // Skips the five characters of "HTTP/", whose presence was checked above.
  version_code_ = try_extract_http_version_number(text + 5);
  const char *status = next_arg(text);
  const char *reason = status ? next_arg(status) : nullptr;
  int64_t code = 0;
  // Zero is refused as a code because status_code_ uses it for "no response yet".
  if (!status || !parse_length(first_word(status).c_str(), 999999, &code) || code <= 0 || !reason) {
    xml_logf("Warning in %s::header_line_parse(), failed to parse response line '%s'.", processor_name, text);
    return fail();
  }
  status_code_ = (int)code;
  reason_ = std::string(reason).substr(0, 255);
  return 1;
}

// A bad Content-Length is fatal, since the end of the body could not be found. The other headers
// handled here only log a problem and go on, and headers not named here are ignored.
int brel_http_data_processor_oline::header_line_parse(const std::string &line) {
  const char *text = line.c_str();
  const char *value = next_arg(text);
  if (word_equal(text, "Content-Length:")) {
    int64_t length = 0;
    if (!value || !parse_length(first_word(value).c_str(), max_body_length, &length)) {
      xml_logf("Warning in %s::header_line_parse(), got bad content length, line: %s", processor_name, text);
      return fail();
    }
    content_length_ = length;
  } else if (word_equal(text, "Transfer-Encoding:")) {
    if (!value) {
      xml_logf("Warning in %s::header_line_parse(), got bad transfer encoding line: %s", processor_name, text);
      return 1;
    }
    transfer_encoding_ = header_rest(text, 255);
    // Separators become blanks so that the list can be read word by word.
    std::replace_if(transfer_encoding_.begin(), transfer_encoding_.end(),
                    [](char c) { return c == ',' || c == ';'; }, ' ');
    chunked_ = word_equal(transfer_encoding_.c_str(), "chunked");
  } else if (word_equal(text, "Connection:")) {
    if (!value) {
      xml_logf("Warning in %s::header_line_parse(), got bad Connection: line: %s", processor_name, text);
      return 1;
    }
    std::string tokens = header_rest(text, std::string::npos);
    std::replace_if(tokens.begin(), tokens.end(), [](char c) { return c == ',' || c == ';'; }, ' ');
    // Goes through the whole list, so "keep-alive, close" still marks the connection for closing.
    for (const char *token = skip_blanks(tokens.c_str()); token && *token; token = next_arg(token)) {
      if (word_equal(token, "close"))
        connection_will_close_ = true;
      else if (!word_equal(token, "te") && !word_equal(token, "keep-alive"))
        xml_logf("Warning in %s::header_line_parse(), got questionable Connection: line: %s", processor_name, text);
    }
  } else if (word_equal(text, "Content-Type:")) {
    if (!value) {
      xml_logf("Warning in %s::header_line_parse(), got bad content type line: %s", processor_name, text);
      return 1;
    }
    content_type_ = header_rest(text, 63);
    content_type_code_ = classify_content_type(content_type_);
  }
  return 1;
}

// Decides how the body is delimited. Responses with status 1xx, 204 or 304, and those to HEAD,
// have none whatever their headers say. A transfer encoding outranks Content-Length but counts
// only from version 1.1 on. Otherwise a length of 0 means no body, a positive one is read exactly,
// and a missing one (-1) means reading until the close.
int brel_http_data_processor_oline::handle_headers_end() {
  if (status_code_ <= 0) return fail();
  bool informational = status_code_ >= 100 && status_code_ <= 199;
  bool may_have_body = !informational && status_code_ != 204 && status_code_ != 304 && method_ != "HEAD";
  bool encoded = version_code_ >= 11 && !transfer_encoding_.empty() &&
                 !word_in_list("identity", transfer_encoding_.c_str());
  body_ = body_mode::none;
  if (may_have_body) {
    // An encoding other than chunked does not show where the body ends, so only the close can end
    // it.
    if (encoded)
      body_ = chunked_ ? body_mode::chunked : body_mode::until_close;
    else if (content_length_ > 0)
      body_ = body_mode::identity;
    else if (content_length_ < 0)
      body_ = body_mode::until_close;
  }
  in_body_ = body_ != body_mode::none;
  body_received_ = 0;
  chunk_ = chunk_state::size_line;
  chunk_left_ = 0;
  // The body state is set up before this call, so the owner already gets the right answer from
  // in_body().
  if (!callbacks_->callback_message_received(*this)) return refuse();
  // Without a body no later byte would complete the message, so it is completed here.
  if (!in_body_) return finish_message();
  return 1;
}

int brel_http_data_processor_oline::handle_chunk_line_text(const std::string &line) {
  // Only an empty line may stand between a chunk's data and the next size.
  if (chunk_ == chunk_state::data_end) {
    if (!line.empty()) {
      xml_logf("Warning in %s::receive_data(), chunk not followed by an empty line: %s", processor_name,
               line.c_str());
      return fail();
    }
    chunk_ = chunk_state::size_line;
    return 1;
  }
  const char *text = skip_blanks(line.c_str());
  int64_t size = 0;
  int digits = 0;
  // Reading stops at the first character that is not a hex digit, so a chunk extension is ignored:
  // "1a;x=1" gives 1 * 16 + 10 = 26. The digit cap bounds leading zeros, and the size test leaves
  // the loop long before overflow.
  for (; digits < 20 && hex_value(text[digits]) >= 0; ++digits) {
    size = size * 16 + hex_value(text[digits]);
    if (size > max_body_length) break;
  }
  if (digits == 0 || size > max_body_length) {
    xml_logf("Warning in %s::receive_data(), bad chunk size line: %s", processor_name, line.c_str());
    return fail();
  }
  if (size > 0) {
    chunk_ = chunk_state::data;
    chunk_left_ = size;
    return 1;
  }
  // Size 0 ends the body. The message is reported as complete at once, and handle_line drops the
  // trailer lines that follow.
  in_trailer_ = true;
  return finish_message();
}

// Resets the state before calling out, so that a GET started from within the completion callback
// keeps the awaiting flag it sets.
int brel_http_data_processor_oline::finish_message() {
  bool informational = status_code_ >= 100 && status_code_ <= 199;
  in_body_ = false;
  body_ = body_mode::none;
  message_lines_ = 0;
  // A 1xx response is only interim: the request still waits for its final response, and the
  // connection is not yet reported as done.
  if (!informational) awaiting_response_ = false;
  if (!callbacks_->callback_message_complete()) return refuse();
  if (connection_will_close_ && !informational) callbacks_->callback_connection_done();
  return 1;
}
