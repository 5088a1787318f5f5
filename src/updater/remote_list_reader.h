// Turns the received bytes of the compressed remote file list (gzip or zlib)
// into entries, line by line, with bounds on what a hostile list can cost.
#pragma once

#include <string>
#include <vector>
#include <zlib.h>

#include "updater/manifest_line.h"

class remote_list_reader {
 public:
  // A list that inflates to more than this many bytes or lines is refused.
  static constexpr long max_inflated_bytes = 64L << 20;
  static constexpr long max_lines = 1000000;
  // Longest line kept; longer ones are cut.
  static constexpr size_t max_line_length = 4095;

  remote_list_reader();
  ~remote_list_reader();
  remote_list_reader(const remote_list_reader &) = delete;
  remote_list_reader &operator=(const remote_list_reader &) = delete;

  // Inflates and parses a piece of compressed data: 1 to go on, 0 when the data
  // is refused (inflate error, a syntax error, a bound passed).
  int feed(const char *data, int length);
  // After the last piece: parses a last line without a line feed. 1 when the
  // compressed stream ended properly and every line parsed, else 0.
  int finish();

  const std::vector<manifest_entry> &entries() const { return entries_; }

 private:
  int take_inflated(const char *data, size_t length);
  int parse_line();
  int refuse();

  z_stream stream_{};
  bool stream_ready_ = false;
  bool stream_ended_ = false;
  bool failed_ = false;
  long inflated_ = 0;
  long lines_ = 0;
  std::string line_;
  std::vector<manifest_entry> entries_;
};
