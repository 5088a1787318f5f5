// A socket-free HTTP/1.1 client message engine: the owner pulls the bytes of a
// composed request out of it and pushes received bytes in, and the response is
// reported through brel_http_callbacks (status and headers, body data, message
// complete, connection done). Bodies may be identity with a length, read until
// the connection closes, or chunked.
#pragma once

#include <cstdint>
#include <string>

#include "net/brel_socket_data_queue.h"
#include "updater/brel_http_callbacks.h"

enum brel_http_content_type : int {
  HTTP_CONTENT_NONE = 0,
  HTTP_CONTENT_TEXT_PLAIN = 1,
  HTTP_CONTENT_TEXT_HTML = 2,
  HTTP_CONTENT_FORM_URLENCODED = 10,
  HTTP_CONTENT_XML = 11,
  HTTP_CONTENT_RSS_XML = 12,
  HTTP_CONTENT_JSON = 13,
  HTTP_CONTENT_OTHER = 99,
};

class brel_http_data_processor_oline {
 public:
  // Longest line kept; the rest of a longer line is dropped.
  static constexpr int max_line_length = 5999;
  // Content lengths and chunk sizes above this are refused as malformed.
  static constexpr int64_t max_body_length = int64_t(1) << 40;

  brel_http_data_processor_oline();
  brel_http_data_processor_oline(const brel_http_data_processor_oline &) = delete;
  brel_http_data_processor_oline &operator=(const brel_http_data_processor_oline &) = delete;

  void set_callbacks(brel_http_callbacks *callbacks) { callbacks_ = callbacks; }
  void set_close_after_message(bool close) { close_after_message_ = close; }

  // Queues a GET request for path on host. 1, or 0 when refused.
  int start_http_GET(const char *host, const char *path);
  // Moves up to size queued request bytes into buffer: their number, 0 when
  // nothing is queued, -1 when size <= 0 or in error.
  int get_tx_data(char *buffer, int size);
  // 1 when all bytes were consumed, -1 on a protocol error or a refusing callback.
  int receive_data(const char *bytes, int count);
  // The peer closed the connection. 0 when a response was awaited or cut short
  // (headers unfinished, a known length not reached, chunks unfinished), else 1.
  int connection_closed();

  int version_code() const { return version_code_; }
  int status_code() const { return status_code_; }
  const std::string &version() const { return version_; }
  const std::string &reason_phrase() const { return reason_; }
  // -1 when the response gave none.
  int64_t content_length() const { return content_length_; }
  const std::string &transfer_encoding() const { return transfer_encoding_; }
  bool chunked() const { return chunked_; }
  const std::string &content_type() const { return content_type_; }
  int content_type_code() const { return content_type_code_; }
  bool connection_will_close() const { return connection_will_close_; }
  bool in_body() const { return in_body_; }
  bool in_error() const { return error_; }

  // The version code of the text after "HTTP/": 10, 11, 0 or 20.
  static int try_extract_http_version_number(const char *text);

 private:
  enum class body_mode { none, identity, until_close, chunked };
  enum class chunk_state { size_line, data, data_end, trailer };

  // Feeds one byte to the line reader; true when it was consumed. A complete
  // line is then in line_ with line_complete_ set.
  bool take_line_byte(char byte);
  // Ends the line whose lone CR or LF is still pending.
  bool flush_pending_line_end();
  int handle_line();
  int handle_status_line(const std::string &line);
  int header_line_parse(const std::string &line);
  int handle_headers_end();
  int handle_chunk_line_text(const std::string &line);
  int finish_message();
  void reset_response();
  int fail();
  int refuse();

  brel_http_callbacks *callbacks_ = nullptr;
  brel_socket_data_queue queue_;
  bool close_after_message_ = false;
  std::string method_;
  bool awaiting_response_ = false;

  int version_code_ = 20;
  int status_code_ = 0;
  std::string version_;
  std::string reason_;
  int64_t content_length_ = -1;
  std::string transfer_encoding_;
  bool chunked_ = false;
  std::string content_type_;
  int content_type_code_ = HTTP_CONTENT_NONE;
  bool connection_will_close_ = false;

  std::string line_;
  char pending_end_ = 0;
  bool line_complete_ = false;
  int message_lines_ = 0;
  bool in_body_ = false;
  body_mode body_ = body_mode::none;
  int64_t body_received_ = 0;
  chunk_state chunk_ = chunk_state::size_line;
  int64_t chunk_left_ = 0;
  bool in_trailer_ = false;
  bool error_ = false;
};
