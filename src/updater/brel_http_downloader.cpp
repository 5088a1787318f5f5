/*
 * Streams the body of an HTTP GET to a file or a data callback. set_connection resolves the server
 * and has to come before download, which connects, sends the request and reads until the message
 * or the connection ends. Received bytes go through a processor that calls back into this object:
 * the header callback judges the status and opens the file, later ones store the body and close
 * the file. The socket state and output_failed_ carry what happened there back to the read loop.
 */
#include "updater/brel_http_downloader.h"

#include <algorithm>
#include <unistd.h>
#include <vector>

#include "config/brel_xml_log.h"
#include "support/brel_thread.h"
#include "updater/brel_http_data_processor_oline.h"

namespace {

constexpr int io_block = 8192;
// Large reads keep the system calls per megabyte few.
constexpr int read_block = 65536;
constexpr int connect_timeout_ms = 5000;
constexpr int write_timeout_ms = 5000;
// Reads wait in short slices so a stop request or the stall limit is seen soon.
constexpr int read_slice_ms = 250;

}  // namespace

// Covers the early returns in download that leave the socket open, such as a failed start of the
// GET.
brel_http_downloader::~brel_http_downloader() {
  close_output();
  socket_.close();
}

// Fixes the address and port that download connects to. The host given to download itself serves
// only as the TLS peer name and in the request.
int brel_http_downloader::set_connection(const char *host, int port, int use_tls) {
  port_ = port;
  use_tls_ = use_tls;
  if (!host) {
    xml_log("Error in brel_http_downloader::set_connection(), NULL host name.");
    return 0;
  }
  have_address_ = resolve_host_address(host, &address_) == 1;
  return have_address_ ? 1 : 0;
}

// Shares user_ with set_data_callback, so the setter called last decides the pointer both
// callbacks get.
void brel_http_downloader::set_progress_callback(progress_callback function, void *user) {
  progress_callback_ = function;
  user_ = user;
}

void brel_http_downloader::set_data_callback(data_callback function, void *user) {
  data_callback_ = function;
  user_ = user;
}

// Stores the name and leaves the work to the two-argument overload. A data callback is refused
// because callback_content_data_received would prefer it and leave the file empty.
int brel_http_downloader::download(const char *host, const char *path, const char *file) {
  if (!host) {
    xml_log("Error in brel_http_downloader::download(), NULL host.");
    return 0;
  }
  if (!path) {
    xml_log("Error in brel_http_downloader::download(), NULL path.");
    return 0;
  }
  if (!file) {
    xml_log("Error in brel_http_downloader::download(), NULL destination file name.");
    return 0;
  }
  if (data_callback_) {
    xml_log("Error in brel_http_downloader::download(), attempt to do file based download after setting data callback.");
    return 0;
  }
  file_name_ = file;
  return download(host, path);
}

int brel_http_downloader::download(const char *host, const char *path) {
  if (file_name_.empty() && !data_callback_) {
    xml_log("Error in brel_http_downloader::download(), NULL destination file name and NULL download data callback.");
    return 0;
  }
  if (use_tls_) {
    socket_.set_peer_name(host);
    socket_.enable_ssl();
  } else {
    socket_.disable_ssl();
  }
  if (!have_address_ || socket_.connect_with_timeout(address_, port_, connect_timeout_ms) != 1) {
    xml_log("Error in brel_http_downloader::download(), connect failed.");
    return 0;
  }
  brel_http_data_processor_oline processor;
  processor.set_callbacks(this);
  processor.set_close_after_message(true);
  if (!processor.start_http_GET(host, path)) {
    xml_log("Error in brel_http_downloader::download(), unable to start HTTP GET?");
    return 0;
  }
  if (!send_request(processor)) return 0;
  int result = receive_response(processor);
  // receive_response can return early with the file still open, so both are closed here whatever
  // the result.
  close_output();
  socket_.close();
  return result;
}

int brel_http_downloader::send_request(brel_http_data_processor_oline &processor) {
  char buffer[io_block];
  while (socket_.get_state() == TCP_STATE_CONNECTED) {
    int length = processor.get_tx_data(buffer, sizeof(buffer));
    if (length <= 0) break;
    uint64_t started = brel_tick_count_ms();
    // A write may take part of the block: after 5000 of 8192 bytes the next one starts at offset
    // 5000 with 3192 left. A count of 0 is tolerated until the block has taken more than 5
    // seconds, counted from its first write.
    for (int sent = 0; sent < length;) {
      int count = socket_.write_with_timeout(buffer + sent, length - sent, write_timeout_ms);
      if (count < 0 || (count == 0 && brel_tick_count_ms() - started > (uint64_t)write_timeout_ms)) {
        xml_log("Error in brel_http_downloader::download(), blocking write failed.");
        socket_.close();
        return 0;
      }
      sent += count;
    }
  }
  return 1;
}

int brel_http_downloader::receive_response(brel_http_data_processor_oline &processor) {
  std::vector<char> buffer(read_block);
  // Starting the clock here makes the stall limit cover the wait for the first byte too.
  uint64_t last_data = brel_tick_count_ms();
  while (socket_.get_state() == TCP_STATE_CONNECTED) {
    if (stop_ && stop_->load()) {
      xml_log("Error in brel_http_downloader::download(), stopped before the end of the data.");
      return 0;
    }
    // Wait only when nothing is ready yet.
    int count = socket_.nonblocking_read(buffer.data(), read_block);
    // After this wait of at most 250 ms the loop tests the stop flag again. The default limit of
    // 60000 ms is about 240 empty slices.
    if (count == 0) count = socket_.read_with_timeout(buffer.data(), read_block, read_slice_ms);
    if (count == 0) {
      if (brel_tick_count_ms() - last_data >= (uint64_t)stall_timeout_ms_) {
        xml_logf("Error in brel_http_downloader::download(), no data from the server for %d ms.", stall_timeout_ms_);
        return 0;
      }
      continue;
    }
    if (count > 0) {
      last_data = brel_tick_count_ms();
      if (processor.receive_data(buffer.data(), count) < 0) {
        xml_log("Error in brel_http_downloader::download(), http data fetch failed.");
        return 0;
      }
      continue;
    }
    // A negative count is either an error, shown by a non-zero read status, or the end of the
    // connection. In the second case the processor decides whether the message may end there.
    if (socket_.read_status() != 0) return report_read_error();
    if (!processor.connection_closed()) {
      xml_log("Error in brel_http_downloader::download(), http data fetch failed.");
      return 0;
    }
    break;
  }
  // A body refused by a failed flush of the file is no success either.
  return output_failed_ ? 0 : 1;
}

// Picks the log line and the fate of the file after a read error. The result is 0 even when every
// byte arrived. With a progress callback the file stays as it is; without one, an incomplete file
// is closed and removed.
int brel_http_downloader::report_read_error() {
  if (progress_callback_) {
    if (received_ == expected_)
      xml_log("Error in brel_http_downloader::download(), blocking read failed but all data received.");
    else
      xml_log("Error in brel_http_downloader::download(), blocking read failed, not all bytes read.");
  } else if (received_ != expected_) {
    xml_log("Error in brel_http_downloader::download(), blocking read failed, unknown file state.  Deleting file.");
    close_output();
    if (!file_name_.empty()) unlink(file_name_.c_str());
  } else {
    xml_log("Error in brel_http_downloader::download(), blocking read failed but file seems ok.  Keeping file.");
  }
  return 0;
}

bool brel_http_downloader::close_output() {
  if (!output_) return true;
  // fflush hands the buffered bytes to the system and fsync pushes them to the disk; a failure
  // skips the steps after it.
  bool ok = fflush(output_) == 0 && !ferror(output_) && fsync(fileno(output_)) == 0;
  // fclose stands first in the condition so the handle is released even after a failed flush.
  ok = fclose(output_) == 0 && ok;
  output_ = nullptr;
  return ok;
}

// Closing the socket ends the loops in send_request and receive_response, which test its state on
// each turn.
void brel_http_downloader::callback_connection_done() { socket_.close(); }

int brel_http_downloader::callback_message_received(const brel_http_data_processor_oline &processor) {
  received_ = 0;
  expected_ = processor.content_length();
  int status = processor.status_code();
  if (data_callback_) {
    if (status == 200) return 1;
    xml_log("Warning in brel_http_downloader::callback_message_received(), download failed in callback mode.");
    return 0;
  }
  if (file_name_.empty()) {
    xml_log("Error in brel_http_downloader::callback_message_received(), NULL destination file name and NULL download data callback.");
    return 0;
  }
  // Refused before fopen, so an error page does not truncate a file already there.
  if (status != 200) {
    xml_logf("Warning in brel_http_downloader::callback_message_received(), download failed for file '%s'.  Aborting download.",
             file_name_.c_str());
    return 0;
  }
  // An announced length above the limit is refused before anything is written. A negative one
  // passes here and is bounded piece by piece in callback_content_data_received.
  if (size_limit_ >= 0 && expected_ > size_limit_) {
    xml_logf("Warning in brel_http_downloader::callback_message_received(), file '%s' announced %lld bytes, more than the %lld expected.  Aborting download.",
             file_name_.c_str(), (long long)expected_, (long long)size_limit_);
    return 0;
  }
  close_output();
  output_ = fopen(file_name_.c_str(), "wb");
  if (!output_) {
    xml_logf("Warning in brel_http_downloader::callback_message_received(), unable to open output file '%s'.  Aborting download.",
             file_name_.c_str());
    return 0;
  }
  return 1;
}

int brel_http_downloader::callback_content_data_received(const char *data, int length) {
  if (length <= 0) return 0;
  // With a limit of 1000 and 900 bytes received, a piece of 200 is refused whole, before any of it
  // is stored.
  if (size_limit_ >= 0 && received_ + length > size_limit_) {
    xml_logf("Warning in brel_http_downloader::callback_content_data_received(), body passed the %lld bytes expected.  Bailing.",
             (long long)size_limit_);
    return 0;
  }
  if (received_ == 0 && progress_callback_) progress_callback_(user_, 0, expected_);
  if (data_callback_) {
    int result = data_callback_(user_, data, length);
    if (!result) return 0;
  } else if (!output_) {
    xml_log("Warning in brel_http_downloader::callback_content_data_received(), attempt to download data via callback, only no callback set.");
    return 0;
  } else if (fwrite(data, 1, (size_t)length, output_) != (size_t)length) {
    xml_log("Warning in brel_http_downloader::callback_content_data_received(), unable to write all data to disk.  Bailing.");
    return 0;
  }
  // Counted only after the piece is stored, so a failed write leaves received_ at the bytes
  // delivered.
  received_ += length;
  if (progress_callback_) progress_callback_(user_, received_, expected_);
  return 1;
}

// Closes the file before receive_response forms its result. The return value is 1 even on failure;
// output_failed_ is what makes the download fail.
int brel_http_downloader::callback_message_complete() {
  if (output_ && !close_output()) {
    xml_logf("Warning in brel_http_downloader::callback_message_complete(), unable to finish writing '%s'.",
             file_name_.c_str());
    output_failed_ = true;
  }
  return 1;
}

int brel_http_downloader::callback_content_body_get_tx_data(char *buffer, int size) {
  xml_log("Error in brel_http_downloader::callback_content_body_get_tx_data(), this callback should never be invoked.");
  return -1;
}
