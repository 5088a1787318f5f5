// The stored text of a text control: every appended text as one coloured chunk,
// in arrival order, never changed until the control is cleared. Display lines
// refer into these chunks instead of copying them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "draw/rgb_color.h"
#include "text/brel_text_arena.h"
#include "text/segmented_array.h"

class brel_textctrl_store {
 public:
  // One append never holds more than this many characters.
  static constexpr int max_chunk_length = (1 << 14) - 1;

  // Stores the text (cut to max_chunk_length) and returns its chunk index.
  uint32_t append(const char *text, int length, rgb_color color);

  size_t chunk_count() const { return chunks_.size(); }
  std::string_view text(size_t index) const {
    const stored_chunk &c = chunks_[index];
    return arena_.view(((uint64_t)c.block << brel_text_arena::block_bits) | (c.offset_length >> 14),
                       c.offset_length & max_chunk_length);
  }
  int length(size_t index) const { return (int)(chunks_[index].offset_length & max_chunk_length); }
  rgb_color color(size_t index) const { return rgb_color::from_rgb24(chunks_[index].color); }

  // Frees every chunk and all text.
  void release();
  size_t memory_bytes() const { return chunks_.memory_bytes() + arena_.memory_bytes(); }

 private:
  // 12 bytes: the arena block, the offset in it (18 bits) with the length
  // (14 bits), and the colour as 0xRRGGBB.
  struct stored_chunk {
    uint32_t block;
    uint32_t offset_length;
    uint32_t color;
  };
  static_assert(brel_text_arena::block_bits + 14 == 32, "offset and length share one word");

  segmented_array<stored_chunk, 13> chunks_;

 public:
  static constexpr size_t record_size = sizeof(stored_chunk);

 private:
  brel_text_arena arena_;
};
