/*
 * Keeps unsent bytes packed at the start of a fixed array, so data() with fill() is always the
 * next stretch to send.
 */
#include "net/brel_outgoing_buffer.h"

#include <cstring>

#include "support/debug_log.h"

namespace {
void report_no_space() {
  if (get_debug_level() > 1) debug_print("Error in append_outgoing_string() - not enough space in outgoing buffer?\n");
}
}  // namespace

void brel_outgoing_buffer::append(const char *bytes, int length) {
  if (!bytes || length <= 0) return;
  int free_space = capacity - fill_;
  // A length equal to the room left is reported as well, although all its bytes are stored; a
  // longer one is cut.
  if (length >= free_space) {
    report_no_space();
    length = free_space;
  }
  memcpy(bytes_ + fill_, bytes, (size_t)length);
  fill_ += length;
}

bool brel_outgoing_buffer::append_whole(const char *bytes, int length) {
  // Nothing to add counts as success, not as a refusal.
  if (!bytes || length <= 0) return true;
  if (length > capacity - fill_) {
    report_no_space();
    return false;
  }
  memcpy(bytes_ + fill_, bytes, (size_t)length);
  fill_ += length;
  return true;
}

void brel_outgoing_buffer::consume(int count) {
  if (count <= 0) return;
  if (count >= fill_) {
    fill_ = 0;
    return;
  }
  memmove(bytes_, bytes_ + count, (size_t)(fill_ - count));
  fill_ -= count;
}
