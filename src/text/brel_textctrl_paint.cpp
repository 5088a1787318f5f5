/*
 * Draws the model's display lines into a bitmap through a cache of ready coloured glyphs.
 * repaint_internal() clears the bitmap, takes the lock, finds the match highlight once and walks
 * the visible lines. draw_line() cuts each line's colour segments where selection or match begins
 * or ends, and hands every run to the painter with one foreground and one background. The painter
 * looks up that colour pair, prepares missing glyphs and copies their clipped rows.
 */
#include "text/brel_textctrl_paint.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "support/debug_log.h"
#include "draw/brel_bitmap.h"
#include "draw/brel_font.h"
#include "text/brel_textctrl_model.h"

namespace {

const rgb_color selection_background = color_dark_grey;

// Channels must lie in 0..255, or they would spill into their neighbours; the top byte is set to
// full.
uint32_t pack_pixel(int red, int green, int blue) {
  return 0xFF000000u | ((uint32_t)red << 16) | ((uint32_t)green << 8) | (uint32_t)blue;
}

}  // namespace

void brel_glyph_painter::reset() {
  // last_pair_ points into pairs_, so both have to be dropped together.
  pairs_.clear();
  last_pair_ = nullptr;
}

brel_glyph_painter::color_pair &brel_glyph_painter::pair_for(uint32_t foreground, uint32_t background) {
  if (last_pair_ && last_pair_->foreground == foreground && last_pair_->background == background) return *last_pair_;
  for (auto &pair : pairs_) {
    if (pair->foreground == foreground && pair->background == background) return *(last_pair_ = pair.get());
  }
  // last_pair_ may dangle from here until the return below sets it. A reference handed out earlier
  // ends here too, so draw() fetches its pair once per call.
  if ((int)pairs_.size() >= max_color_pairs) pairs_.clear();
  auto pair = std::make_unique<color_pair>();
  pair->foreground = foreground;
  pair->background = background;
  const rgb_color fg = rgb_color::from_rgb24(foreground), bg = rgb_color::from_rgb24(background);
  // Coverage 0 is set apart because the formula divides by 256: a background of 255 would come out
  // as 255 * 255 / 256 = 254 and show as a box around the glyph.
  pair->blend[0] = pack_pixel(bg.red, bg.green, bg.blue);
  for (int l = 1; l < 256; ++l) {
    pair->blend[l] = pack_pixel((bg.red * (255 - l) + fg.red * l) / 256, (bg.green * (255 - l) + fg.green * l) / 256,
                                (bg.blue * (255 - l) + fg.blue * l) / 256);
  }
  pairs_.push_back(std::move(pair));
  return *(last_pair_ = pairs_.back().get());
}

const uint32_t *brel_glyph_painter::glyph_pixels(color_pair &pair, const brel_bitmap &glyph, int code) {
  std::unique_ptr<uint32_t[]> &slot = pair.glyphs[code];
  if (!slot) {
    const int count = glyph.width() * glyph.height();
    slot = std::make_unique_for_overwrite<uint32_t[]>((size_t)std::max(count, 1));
    const uint8_t *src = glyph.data();
    // The green channel of the glyph bitmap serves as its coverage and picks the blended pixel.
    for (int i = 0; i < count; ++i) slot[i] = pair.blend[src[i * 4 + brel_bitmap::green_offset]];
  }
  return slot.get();
}

int brel_glyph_painter::draw(brel_bitmap &bitmap, const brel_font &font, std::string_view text, int x, int y,
                             rgb_color foreground, rgb_color background) {
  // The build count catches a font object that was rebuilt in place: its address is the same, but
  // the prepared glyphs are stale.
  if (&font != font_ || font.build_count() != font_build_) {
    reset();
    font_ = &font;
    font_build_ = font.build_count();
  }
  const int width = bitmap.width(), height = bitmap.height();
  if (!bitmap.has_pixels() || y > height) return x;
  color_pair &pair = pair_for(foreground.to_rgb24(), background.to_rgb24());
  uint8_t *dest = bitmap.data();
  const size_t stride = (size_t)bitmap.stride();
  for (unsigned char ch : text) {
    const brel_bitmap *glyph = font.glyph((int)ch);
    if (!glyph) continue;
    const int gw = glyph->width(), gh = glyph->height();
    // Clips the glyph to the bitmap. At x = -3 a glyph 8 wide gets x0 = 0 and x1 = 5, so five
    // pixels are copied, starting at glyph column x0 - x = 3.
    const int x0 = std::max(x, 0), x1 = std::min(x + gw, width);
    const int y0 = std::max(y, 0), y1 = std::min(y + gh, height);
    if (x0 < x1 && y0 < y1 && glyph->has_pixels()) {
      const uint32_t *pixels = glyph_pixels(pair, *glyph, ch & 0x7F);
      for (int row = y0; row < y1; ++row) {
        memcpy(dest + (size_t)row * stride + (size_t)x0 * 4, pixels + (size_t)(row - y) * gw + (x0 - x),
               (size_t)(x1 - x0) * 4);
      }
    }
    // Advances for clipped glyphs too, so text that starts left of the bitmap stays in place.
    x += gw;
  }
  return x;
}

brel_textctrl_model::marked_range brel_textctrl_model::locate_find_highlight() const {
  marked_range range;
  const brel_text_match &match = find_highlight_;
  // The default range returned here has to_line below from_line, so draw_line() finds no line
  // inside it.
  if (match.length == 0 || match.start.chunk >= store_.chunk_count()) return range;
  // The last character of the match: the match may run over chunk ends.
  brel_text_position last = match.start;
  // Counts to the last character, not past it. Offset 10 and length 8 in a chunk of 15 leave 7;
  // five characters are used up there, and the match ends at offset 2 of the next chunk.
  uint32_t remaining = match.length - 1;
  while (last.chunk < store_.chunk_count() && last.offset + remaining >= (uint32_t)store_.length(last.chunk)) {
    if (last.chunk + 1 == store_.chunk_count()) break;
    remaining -= (uint32_t)store_.length(last.chunk) - last.offset;
    last = brel_text_position{last.chunk + 1, 0};
  }
  last.offset += remaining;
  layout_.locate(match.start, &range.from_line, &range.from_offset);
  layout_.locate(last, &range.to_line, &range.to_offset);
  return range;
}

void brel_textctrl_model::draw_line(brel_bitmap &bitmap, int line, int y, const marked_range &found) {
  if (!font_ || line < 0 || line > last_line()) return;
  // Marked character indices on this line, both ends included: the selection
  // and the found match.
  long long from = LLONG_MAX, to = -1, found_from = LLONG_MAX, found_to = -1;
  const brel_text_selection &s = selection_;
  if (s.has_selection && line >= s.start_line && line <= s.end_line) {
    from = line == s.start_line ? s.start_offset : 0;
    // One below LLONG_MAX, since next_change() adds 1 to it.
    to = line == s.end_line ? s.end_offset : LLONG_MAX - 1;
  }
  if (line >= found.from_line && line <= found.to_line) {
    found_from = line == found.from_line ? found.from_offset : 0;
    found_to = line == found.to_line ? found.to_offset : LLONG_MAX - 1;
  }
  auto marked = [&](long long k) { return (k >= from && k <= to) || (k >= found_from && k <= found_to); };
  // The nearest mark boundary after k. It is greater than k, so the loop below always moves on.
  // Marks 3..5 on a line of ten characters give the runs 0..2, 3..5 and 6..9.
  auto next_change = [&](long long k) {
    long long next = LLONG_MAX;
    for (long long b : {from, to + 1, found_from, found_to + 1})
      if (b > k) next = std::min(next, b);
    return next;
  };
  int x = 1;
  long long index = 0;  // character index of the segment's first character in the line
  layout_.for_each_segment(line, [&](std::string_view text, rgb_color color) {
    const long long length = (long long)text.size();
    for (long long k = 0; k < length;) {
      const long long end = std::min(next_change(index + k) - index, length);
      x = painter_.draw(bitmap, *font_, text.substr((size_t)k, (size_t)(end - k)), x, y, color,
                        marked(index + k) ? selection_background : background_);
      k = end;
    }
    index += length;
  });
  // index is now the line's length. A start equal to it is normal, as a hit right of the text
  // yields that offset.
  if (s.has_selection && line == s.start_line && line == s.end_line && s.start_offset > index &&
      get_debug_level() > 1) {
    debug_print("Error in brel_textctrl::render_partially_selected_nsn_line(), offset < start offset?\n");
  }
}

void brel_textctrl_model::repaint_internal(brel_bitmap &bitmap) {
  bitmap.Clear(background_);
  // A height of 0 would keep the loops below from moving y.
  if (line_height_ <= 0) {
    if (get_debug_level() > 1) debug_print("Error in brel_textctrl::repaint_internal(), font height %d.\n", line_height_);
    return;
  }
  // Held through locating and drawing, so lines and highlight agree. The mutex is not recursive:
  // callers must not hold it already.
  std::lock_guard<std::mutex> guard(lock_);
  const int height = client_height_;
  const marked_range found = locate_find_highlight();
  if (top_anchored()) {
    int line = std::max(scroll_position(), 0);
    for (int y = 0; y < height && line <= last_line(); y += line_height_, ++line) draw_line(bitmap, line, y, found);
  } else {
    int line = scroll_position();
    // Runs upwards from the scroll position and includes a line cut off at the top. Height 100 and
    // line height 16 give y = 83, 67 and so on to 3 and -13.
    for (int y = height - line_height_ - 1; y > -line_height_ && line >= 0; y -= line_height_, --line)
      draw_line(bitmap, line, y, found);
  }
}
