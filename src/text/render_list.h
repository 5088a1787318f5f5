// The record of everything a display has shown, as colour runs: what log
// export writes and what a display is rebuilt from. Text is kept in one arena;
// a run is its length and its colour, 8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "draw/rgb_color.h"
#include "text/brel_text_arena.h"
#include "text/segmented_array.h"

// One colour run. Its text follows the previous run's in the arena.
struct brel_render_list {
  uint32_t length;
  uint32_t color_and_style;  // 0xRRGGBB, and in the top byte the attribute bits 2..16 and the colour code

  rgb_color color() const { return rgb_color::from_rgb24(color_and_style & 0xFFFFFF); }
  int attributes() const { return (int)((color_and_style >> 24) & 0x0F) << 1; }
  int color_code() const {
    const int code = (int)(color_and_style >> 28) & 0x07;
    return code ? 0x30 + code : 0;
  }
  static uint32_t pack(uint32_t rgb, int attributes, int color_code);
};

class brel_render_list_chain {
 public:
  // The colour now in force; the pending run takes it while it has no text.
  void record_color(uint32_t rgb, int color_code, int attributes);
  // Adds text to the pending run, closing it first when the colour changed.
  void record_text(const char *text, size_t length);
  // Closes the pending run into a node (logs when there is nothing pending).
  void rerender_flush();
  // Closes the pending run when it holds text; every reader calls this first.
  void flush_pending() {
    if (pending_length_ > 0) rerender_flush();
  }

  // Drops every run and the pending text, and zeroes both colours.
  void clear();

  size_t node_count() const { return nodes_.size(); }
  // Calls f(text, colour, attributes, colour code) for each run in order.
  template <typename F>
  void for_each(F &&f) const {
    uint64_t place = 0;
    std::string scratch;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const brel_render_list &node = nodes_[i];
      std::string_view text;
      if (brel_text_arena::is_contiguous(place, node.length)) {
        if (node.length > 0) text = text_.view(place, node.length);
      } else {
        text_.copy_out(place, node.length, scratch);
        text = scratch;
      }
      f(text, node.color(), node.attributes(), node.color_code());
      place += node.length;
    }
  }

  size_t pending_length() const { return pending_length_; }
  size_t memory_bytes() const { return nodes_.memory_bytes() + text_.memory_bytes(); }

 private:
  segmented_array<brel_render_list, 13> nodes_;
  brel_text_arena text_;        // every run's text, the pending text last
  size_t pending_length_ = 0;
  uint32_t pending_rgb_ = 0, current_rgb_ = 0;
  int pending_attributes_ = 0, current_attributes_ = 0;
  int pending_code_ = 0, current_code_ = 0;
};
