/*
 * Turns colour changes and pieces of text into colour runs. Text goes into the arena at once,
 * while its run stays pending as a length and a colour until a colour change, a length overflow or
 * a flush makes it a node. Nodes hold no position, so their order and lengths must match the
 * arena's text exactly.
 */
#include "text/render_list.h"

#include <cstdint>

#include "support/debug_log.h"

uint32_t brel_render_list::pack(uint32_t rgb, int attributes, int color_code) {
  // Codes 0x31 to 0x37 become 1 to 7, others 0. Red 0xFF0000 with attributes 2 and code 0x31 packs
  // to 0x11FF0000.
  const uint32_t code = (color_code >= 0x31 && color_code <= 0x37) ? (uint32_t)(color_code - 0x30) : 0;
  return (rgb & 0xFFFFFF) | ((uint32_t)((attributes >> 1) & 0x0F) << 24) | (code << 28);
}

void brel_render_list_chain::record_color(uint32_t rgb, int color_code, int attributes) {
  current_rgb_ = rgb;
  current_code_ = color_code;
  current_attributes_ = attributes;
  if (pending_length_ == 0) {
    pending_rgb_ = rgb;
    pending_code_ = color_code;
    pending_attributes_ = attributes;
  }
}

void brel_render_list_chain::record_text(const char *text, size_t length) {
  if (!text || length == 0) return;
  if (current_attributes_ != pending_attributes_ || current_rgb_ != pending_rgb_) rerender_flush();
  // A run's length is 32 bits; a longer stretch of one colour becomes two runs.
  if (pending_length_ + length > UINT32_MAX) rerender_flush();
  text_.append_stream(text, length);
  pending_length_ += length;
}

void brel_render_list_chain::rerender_flush() {
  if (pending_length_ == 0) {
    if (get_debug_level() > 1) debug_print("brel_ansi_display - rerender_flush() - temp space was empty, WTF?\n");
    return;
  }
  brel_render_list node;
  node.length = (uint32_t)pending_length_;
  node.color_and_style = brel_render_list::pack(pending_rgb_, pending_attributes_, pending_code_);
  nodes_.push_back(node);
  pending_length_ = 0;
  // The next run starts in the colour in force, which record_color could not pass on while text
  // was pending.
  pending_rgb_ = current_rgb_;
  pending_code_ = current_code_;
  pending_attributes_ = current_attributes_;
}

void brel_render_list_chain::clear() {
  nodes_.release();
  text_.release();
  pending_length_ = 0;
  pending_rgb_ = current_rgb_ = 0;
  pending_attributes_ = current_attributes_ = 0;
  current_code_ = 0;
}
