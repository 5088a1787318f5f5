/*
 * Holds text and one web address between the code that raises them and the tick that uses them,
 * filters the addresses a browser may get, and keeps a bounded log.
 */
#include "app/client_messages.h"

#include <cstring>
#include <strings.h>

void pending_client_messages::queue(const char *text) {
  text_.append(text ? text : "");
  pending_ = true;
}

void pending_client_messages::clear() {
  text_.clear();
  pending_ = false;
}

void pending_url::set(const char *url) {
  // At most 1023 bytes are counted, which leaves url_[1023] free for the terminator.
  const size_t length = url ? strnlen(url, capacity) : 0;
  memcpy(url_, url ? url : "", length);
  url_[length] = 0;
  pending_ = true;
}

const char *pending_url::take() {
  pending_ = false;
  return url_;
}

bool is_browsable_url(const char *url) {
  if (!url) return false;
  size_t scheme_length;
  if (strncasecmp(url, "http://", 7) == 0)
    scheme_length = 7;
  else if (strncasecmp(url, "https://", 8) == 0)
    scheme_length = 8;
  else
    return false;
  if (url[scheme_length] == 0) return false;
  for (const unsigned char *p = (const unsigned char *)url; *p; p++) {
    if (*p <= ' ' || *p >= 0x7f || *p == '"' || *p == '\'' || *p == '\\' || *p == '`') return false;
  }
  return true;
}

void client_message_log::add_text(const char *text) {
  text_ += text ? text : "";
  // Bytes go from the front: at 65540 the oldest 4 are dropped.
  if (text_.size() > capacity) text_.erase(0, text_.size() - capacity);
}
