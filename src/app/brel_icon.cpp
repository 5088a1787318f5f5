/*
 * Turns a picture drawn in text into raw pixel bytes. Each character in the row table is a key
 * that is looked up in a small colour table, and the fill function writes the colour it finds into
 * the caller's buffer. Nothing is allocated or kept between calls, so changing the picture means
 * editing the two tables together.
 */
#include "app/brel_icon.h"

namespace {

// One character per pixel; see palette_color for the colours.
const char *const icon_rows[brel_icon_size] = {
    "...nnnnnnnnnnnnnnnnnnnnnnnnnn...",
    "..nnnnnnnnnnnnnnnnnnnnnnnnnnnn..",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    "nnnnnnnnnnn*nnnnnnnnnnnnmmmnnnnn",
    "nnnnnnnnnnnnnnnnnnnnnnnmmmnnnnnn",
    "nnnn*nnnnnnnnnnnnnnnnnmmmnnnnnnn",
    "nnnnnnnnnnnnnnnknnn*nnmmmnnnnnnn",
    "nnnnnnnnnnnnnnnksnnnnnmmmnnnnnnn",
    "nnnnnnnnnnnnnnnkwsnnnnnmmmnnnnnn",
    "nnnnnnnnnnnnnnnkwsnnnnnnmmmnnnnn",
    "nnnnnnnnnnnnnnskwwsnnnnnnnnnnnnn",
    "nnnnnnn*nnnnnnskwwsnnnnnnnnnnnnn",
    "nnnnnnnnnnnnnswkwwwsnnnnn*nnnnnn",
    "nnnnnnnnnnnnnswkwwwwsnnnnnnnnnnn",
    "nnnnnnnnnnnnswwkwwwwsnnnnnnnnnnn",
    "nnnnnnnnnnnnswwkwwwwwsnnnnnnnnnn",
    "nnnnnnnnnnnswwwkwwwwwsnnnnnnnnnn",
    "nnnnnnnnnnnswwwkwwwwwwsnnnnnnnnn",
    "nnnnnnnnnnswwwwkwwwwwwsnnnnnnnnn",
    "nnnnnnnnnnswwwwkwwwwwwwsnnnnnnnn",
    "nnnnnnnnnswwwwwkwwwwwwwwsnnnnnnn",
    "nnnnnnbbbbbbbbbbbbbbbbbbbbbnnnnn",
    "nnnnnnnbbbbbbbbbbbbbbbbbbbnnnnnn",
    "nnnnnnnndddddddddddddddddnnnnnnn",
    "ooooooooodddddddddddddddoooooooo",
    "oo~ooooo~ooooo~ooooo~ooooo~ooooo",
    "~~oooo~~oooo~~oooo~~oooo~~oooo~~",
    "oooooooooooooooooooooooooooooooo",
    "ooooo~ooooo~ooooo~ooooo~ooooo~oo",
    ".oo~~oooo~~oooo~~oooo~~oooo~~oo.",
    "..oooooooooooooooooooooooooooo..",
    "...oooooooooooooooooooooooooo...",
};

struct palette_entry {
  char key;
  unsigned char red, green, blue, alpha;
};

// The transparent entry must stay first, because palette_color falls back to index 0.
const palette_entry palette[] = {
    {'.', 0, 0, 0, 0},         // outside the rounded square
    {'n', 22, 30, 68, 255},    // night sky
    {'*', 250, 250, 210, 255}, // star
    {'m', 244, 226, 150, 255}, // moon
    {'k', 70, 44, 22, 255},    // mast
    {'w', 238, 236, 228, 255}, // sail
    {'s', 178, 182, 198, 255}, // sail edge
    {'b', 138, 82, 36, 255},   // hull
    {'d', 92, 52, 22, 255},    // hull shadow
    {'o', 28, 78, 148, 255},   // water
    {'~', 110, 170, 220, 255}, // wave crest
};

// Searches the table from the top and returns a reference into it, which stays valid for the whole
// run.
const palette_entry &palette_color(char key) {
  for (const palette_entry &entry : palette)
    if (entry.key == key) return entry;
  // A character missing from the table becomes a transparent pixel instead of an error.
  return palette[0];
}

}  // namespace

void brel_icon_vm32_rgba(unsigned char *rgba) {
  for (int y = 0; y < brel_icon_size; y++) {
    for (int x = 0; x < brel_icon_size; x++) {
      const palette_entry &c = palette_color(icon_rows[y][x]);
      // Rows follow each other without padding. The star at x 4, y 5 starts at byte 4 * (5 * 32 +
      // 4) = 656, so bytes 656 to 659 receive 250, 250, 210 and 255.
      unsigned char *pixel = rgba + 4 * (y * brel_icon_size + x);
      pixel[0] = c.red;
      pixel[1] = c.green;
      pixel[2] = c.blue;
      pixel[3] = c.alpha;
    }
  }
}
