// Arbitrary bytes as an HTTP response, fed whole and cut at every offset: the
// engine must never crash, report data outside a message, or disagree with
// itself about where the body is, however the bytes are split.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "updater/brel_http_data_processor_oline.h"

namespace {

void check(bool condition) {
  if (!condition) abort();
}

class checking_callbacks : public brel_http_callbacks {
 public:
  std::string trace;
  bool in_message = false;

  void callback_connection_done() override { trace += "D"; }
  int callback_message_received(const brel_http_data_processor_oline &p) override {
    check(!in_message);
    check(p.status_code() > 0);
    in_message = true;
    trace += "H" + std::to_string(p.status_code()) + ";";
    return 1;
  }
  int callback_message_complete() override {
    check(in_message);
    in_message = false;
    trace += "C";
    return 1;
  }
  int callback_content_data_received(const char *data, int length) override {
    check(in_message && length > 0);
    trace.append(data, length);
    return 1;
  }
  int callback_content_body_get_tx_data(char *, int) override { return -1; }
};

// The trace of everything reported, with the results of the feeds and the close.
std::string run(const uint8_t *data, size_t size, size_t cut) {
  checking_callbacks callbacks;
  brel_http_data_processor_oline processor;
  processor.set_callbacks(&callbacks);
  processor.set_close_after_message(true);
  processor.start_http_GET("host", "/path");
  char request[256];
  while (processor.get_tx_data(request, sizeof(request)) > 0) {
  }
  const char *bytes = reinterpret_cast<const char *>(data);
  bool failed = false;
  if (cut > 0) failed = processor.receive_data(bytes, (int)cut) < 0;
  if (!failed && size > cut) failed = processor.receive_data(bytes + cut, (int)(size - cut)) < 0;
  std::string result = callbacks.trace;
  if (failed) return result + "|error";
  return result + "|closed " + std::to_string(processor.connection_closed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 4096) return 0;
  const std::string whole = run(data, size, 0);
  for (size_t cut = 1; cut < size; ++cut) check(run(data, size, cut) == whole);
  return 0;
}
