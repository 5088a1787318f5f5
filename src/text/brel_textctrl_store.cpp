/*
 * Copies text into the arena and keeps a packed record of its place, which the inline accessors
 * unpack again.
 */
#include "text/brel_textctrl_store.h"

uint32_t brel_textctrl_store::append(const char *text, int length, rgb_color color) {
  if (length < 0) length = 0;
  // A longer length would spill into the offset bits of the packed word.
  if (length > max_chunk_length) length = max_chunk_length;
  uint64_t place = arena_.append_contiguous(text, (size_t)length);
  stored_chunk chunk;
  chunk.block = (uint32_t)(place >> brel_text_arena::block_bits);
  // Offset above, length in the low 14 bits: offset 5 with length 3 gives 5 * 16384 + 3 = 81923.
  chunk.offset_length = (uint32_t)((place & (brel_text_arena::block_size - 1)) << 14) | (uint32_t)length;
  chunk.color = color.to_rgb24();
  chunks_.push_back(chunk);
  return (uint32_t)(chunks_.size() - 1);
}

void brel_textctrl_store::release() {
  chunks_.release();
  arena_.release();
}
