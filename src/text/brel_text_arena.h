// Character storage for large amounts of text: fixed blocks of 256 KiB that are
// filled in order and never moved. A place in the arena is one 64-bit number
// (block * block_size + offset). Text added with append_contiguous never
// crosses a block boundary, so it can be read back as one string_view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class brel_text_arena {
 public:
  static constexpr int block_bits = 18;
  static constexpr size_t block_size = size_t(1) << block_bits;

  // Appends length bytes (at most block_size) in one piece; returns the place.
  uint64_t append_contiguous(const char *text, size_t length);
  // Appends any number of bytes, spilling over block boundaries; returns the place.
  uint64_t append_stream(const char *text, size_t length);

  // Text written with append_contiguous.
  std::string_view view(uint64_t place, size_t length) const {
    return std::string_view(blocks_[place >> block_bits].get() + (place & (block_size - 1)), length);
  }
  // Any stretch, also one that crosses blocks, copied into out (replacing it).
  void copy_out(uint64_t place, size_t length, std::string &out) const;
  // True when the stretch lies inside one block (view may be used).
  static bool is_contiguous(uint64_t place, size_t length) {
    return length == 0 || (place >> block_bits) == ((place + length - 1) >> block_bits);
  }

  // The place the next byte would go.
  uint64_t end_place() const { return blocks_.empty() ? 0 : (uint64_t)(blocks_.size() - 1) * block_size + used_; }

  void release();
  size_t memory_bytes() const;

 private:
  char *new_block();

  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = 0;  // bytes used in the last block
};
