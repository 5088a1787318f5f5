// Whole-panel pictures compared against reviewed images in tests/panels/golden.
// tools/update_panel_goldens.sh rewrites them (SKIFF_UPDATE_GOLDENS=1); a
// mismatch writes the actual picture and a diff next to the build.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "draw/brel_bitmap.h"

namespace golden {

// Writes a binary PPM: a short text header, then three bytes per pixel, row by row from the top.
// Binary mode keeps a colour byte of 10 from being turned into a line ending.
inline void write_ppm(const std::string &path, const brel_bitmap &b) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << b.width() << " " << b.height() << "\n255\n";
  for (int y = 0; y < b.height(); y++)
    for (int x = 0; x < b.width(); x++) {
      const rgb_color c = b.GetPixel(x, y);
      out.put((char)c.red).put((char)c.green).put((char)c.blue);
    }
}

// Returns false for a missing file, another format or depth, or too few pixels. In the last case b
// has already been resized and partly filled, so use it only after true.
inline bool read_ppm(const std::string &path, brel_bitmap &b) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  if (!(in >> magic >> w >> h >> max) || magic != "P6" || max != 255 || w <= 0 || h <= 0) return false;
  // Skips the single line break after 255; left in, it would shift each colour byte by one.
  in.get();
  b = brel_bitmap(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      char c[3];
      if (!in.read(c, 3)) return false;
      // Plain char may be signed, so without the casts a value such as 200 would arrive as -56.
      b.SetPixel(x, y, rgb_color((unsigned char)c[0], (unsigned char)c[1], (unsigned char)c[2]));
    }
  return true;
}

inline void expect_matches(const brel_bitmap &actual, const std::string &name) {
  const std::string path = std::string(SKIFF_TEST_SOURCE_DIR) + "/tests/panels/golden/" + name + ".ppm";
  // The variable only has to be set, whatever its value. The picture is then written as the new
  // golden and nothing is compared.
  if (getenv("SKIFF_UPDATE_GOLDENS")) {
    write_ppm(path, actual);
    return;
  }
  brel_bitmap expected;
  ASSERT_TRUE(read_ppm(path, expected)) << "missing golden " << path << " (tools/update_panel_goldens.sh)";
  int differing = 0;
  brel_bitmap diff(actual.width(), actual.height());
  for (int y = 0; y < actual.height(); y++)
    for (int x = 0; x < actual.width(); x++)
      if (!(actual.GetPixel(x, y) == expected.GetPixel(x, y))) {
        differing++;
        diff.SetPixel(x, y, color_red);
      }
  // A larger golden could agree on every pixel visited above, so the sizes must match too.
  const bool same_size = expected.width() == actual.width() && expected.height() == actual.height();
  if (same_size && differing == 0) return;
  const std::string dir = std::string(SKIFF_TEST_BINARY_DIR) + "/golden_mismatch";
  mkdir(dir.c_str(), 0755);
  write_ppm(dir + "/" + name + ".actual.ppm", actual);
  write_ppm(dir + "/" + name + ".diff.ppm", diff);
  ADD_FAILURE() << name << ": " << differing << " pixels differ (size " << actual.width() << "x" << actual.height()
                << ", golden " << expected.width() << "x" << expected.height() << "); see " << dir;
}

}  // namespace golden
