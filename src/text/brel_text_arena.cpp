/*
 * Fills the last block and opens another when it is full or a piece does not fit. Growing blocks_
 * moves only the pointers, so text already stored keeps its address.
 */
#include "text/brel_text_arena.h"

#include <algorithm>
#include <cstring>

char *brel_text_arena::new_block() {
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(block_size));
  used_ = 0;
  return blocks_.back().get();
}

// Longer text is cut to block_size. With 262000 bytes used, 500 more do not fit in the remaining
// 144, so the piece goes to place 262144 and the gap stays unused.
uint64_t brel_text_arena::append_contiguous(const char *text, size_t length) {
  if (length > block_size) length = block_size;
  if (blocks_.empty() || used_ == block_size || block_size - used_ < length) new_block();
  uint64_t place = end_place();
  if (length > 0) memcpy(blocks_.back().get() + used_, text, length);
  used_ += length;
  return place;
}

uint64_t brel_text_arena::append_stream(const char *text, size_t length) {
  if (blocks_.empty()) new_block();
  // On a full block this already equals the first place of the next one.
  uint64_t place = end_place();
  while (length > 0) {
    if (used_ == block_size) new_block();
    size_t n = std::min(length, block_size - used_);
    memcpy(blocks_.back().get() + used_, text, n);
    used_ += n;
    text += n;
    length -= n;
  }
  return place;
}

void brel_text_arena::copy_out(uint64_t place, size_t length, std::string &out) const {
  out.clear();
  out.reserve(length);
  while (length > 0) {
    size_t offset = place & (block_size - 1);
    size_t n = std::min(length, block_size - offset);
    out.append(blocks_[place >> block_bits].get() + offset, n);
    place += n;
    length -= n;
  }
}

// Places and views handed out earlier become invalid.
void brel_text_arena::release() {
  blocks_.clear();
  blocks_.shrink_to_fit();
  used_ = 0;
}

size_t brel_text_arena::memory_bytes() const {
  return blocks_.size() * block_size + blocks_.capacity() * sizeof(std::unique_ptr<char[]>);
}
