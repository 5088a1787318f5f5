#include "net/brel_outgoing_buffer.h"

#include <cstring>

#include "support/debug_log.h"

void brel_outgoing_buffer::append(const char *bytes, int length) {
  if (!bytes || length <= 0) return;
  int free_space = capacity - fill_;
  if (length >= free_space) {
    if (get_debug_level() > 1) debug_print("Error in append_outgoing_string() - not enough space in outgoing buffer?\n");
    length = free_space;
  }
  memcpy(bytes_ + fill_, bytes, (size_t)length);
  fill_ += length;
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
