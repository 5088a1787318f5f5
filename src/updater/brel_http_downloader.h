// One HTTP GET over one connection: the body of a 200 response goes into a file
// or to a data callback, with progress reports. Any other status, a cut body, a
// body longer than the size limit or a server that stops sending fails.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <netinet/in.h>
#include <string>

#include "net/brel_tcp_socket.h"
#include "updater/brel_http_callbacks.h"

class brel_http_downloader : public brel_http_callbacks {
 public:
  // Returns non-zero to go on, 0 to refuse the data and fail the download.
  using data_callback = int (*)(void *user, const char *data, int length);
  using progress_callback = void (*)(void *user, int64_t received, int64_t expected);

  static constexpr int default_stall_timeout_ms = 60000;

  brel_http_downloader() = default;
  ~brel_http_downloader() override;
  brel_http_downloader(const brel_http_downloader &) = delete;
  brel_http_downloader &operator=(const brel_http_downloader &) = delete;

  // Resolves host; 1 when it resolved.
  int set_connection(const char *host, int port, int use_tls);
  // File mode: the body goes to file (created or truncated on a 200 response).
  int download(const char *host, const char *path, const char *file);
  // Uses the stored file name or the data callback. 1 on success, 0 on failure.
  int download(const char *host, const char *path);

  void set_progress_callback(progress_callback function, void *user);
  void set_data_callback(data_callback function, void *user);
  // A body that grows past this many bytes fails at once; below 0 means no limit.
  void set_size_limit(int64_t bytes) { size_limit_ = bytes; }
  // How long the server may send nothing before the download fails.
  void set_stall_timeout_ms(int milliseconds) { stall_timeout_ms_ = milliseconds; }
  // When set and true, the download gives up between two reads.
  void set_stop_flag(const std::atomic<bool> *stop) { stop_ = stop; }

  int64_t received() const { return received_; }
  int64_t expected() const { return expected_; }

  void callback_connection_done() override;
  int callback_message_received(const brel_http_data_processor_oline &processor) override;
  int callback_message_complete() override;
  int callback_content_data_received(const char *data, int length) override;
  int callback_content_body_get_tx_data(char *buffer, int size) override;

 private:
  int send_request(brel_http_data_processor_oline &processor);
  int receive_response(brel_http_data_processor_oline &processor);
  int report_read_error();
  // Flushes the output file to disk and closes it; false when any of it failed.
  bool close_output();

  int use_tls_ = 0;
  int port_ = 80;
  sockaddr_in address_{};
  bool have_address_ = false;
  std::string file_name_;
  FILE *output_ = nullptr;
  bool output_failed_ = false;
  int64_t expected_ = -1;
  int64_t received_ = 0;
  int64_t size_limit_ = -1;
  int stall_timeout_ms_ = default_stall_timeout_ms;
  const std::atomic<bool> *stop_ = nullptr;
  brel_tcp_socket socket_;
  data_callback data_callback_ = nullptr;
  progress_callback progress_callback_ = nullptr;
  void *user_ = nullptr;
};
