// Whole pictures compared against reviewed images in tests/automap/golden.
// scripts/update_goldens rewrites them (SKIFF_UPDATE_GOLDENS=1); a mismatch
// leaves the actual picture and a diff (changed pixels red) in the build tree.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "draw/brel_bitmap.h"
#include "support/test_env.h"

namespace golden_image {

// Writes binary PPM: a text header, then three bytes per pixel, row by row from the top. A 2 by 1
// picture takes 11 header bytes and 6 pixel bytes. read_ppm reads the same layout back.
inline std::string to_ppm(const brel_bitmap &b) {
  std::string out = "P6\n" + std::to_string(b.width()) + " " + std::to_string(b.height()) + "\n255\n";
  for (int y = 0; y < b.height(); y++)
    for (int x = 0; x < b.width(); x++) {
      const rgb_color c = b.GetPixel(x, y);
      out += (char)c.red;
      out += (char)c.green;
      out += (char)c.blue;
    }
  return out;
}

// Returns false on a bad header or too little pixel data, and out is then left as it was.
inline bool read_ppm(const std::string &data, brel_bitmap &out) {
  int width = 0, height = 0, max = 0, used = 0;
  // The %n stores how many characters were read but does not add to sscanf's result, so a full
  // match is 3. For a 2 by 1 picture used becomes 10, and the step below moves it to the first
  // pixel byte at 11.
  if (sscanf(data.c_str(), "P6 %d %d %d%n", &width, &height, &max, &used) != 3 || max != 255) return false;
  used++;  // the single blank after the header
  // Must come before the pixel loop, which reads width * height * 3 bytes without further checks.
  // Bytes after the last pixel are tolerated.
  if (width <= 0 || height <= 0 || data.size() < (size_t)used + (size_t)width * height * 3) return false;
  out = brel_bitmap(width, height);
  const unsigned char *p = (const unsigned char *)data.data() + used;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++, p += 3) out.SetPixelRGB(x, y, p[0], p[1], p[2]);
  return true;
}

inline void expect_matches(const brel_bitmap &actual, const std::string &name) {
  const std::string path = skiff_test::source_dir() + "/tests/automap/golden/" + name + ".ppm";
  // Only the presence of the variable counts, so even an empty value rewrites the image and skips
  // the comparison.
  if (getenv("SKIFF_UPDATE_GOLDENS")) {
    skiff_test::write_file(path, to_ppm(actual));
    return;
  }
  brel_bitmap expected;
  const bool readable = skiff_test::file_exists(path) && read_ppm(skiff_test::read_file(path), expected);
  int differing = 0;
  brel_bitmap diff(actual.width(), actual.height());
  // The early return belongs inside this check: differing is also 0 when the golden is missing or
  // has another size, and those cases must still fail.
  if (readable && expected.width() == actual.width() && expected.height() == actual.height()) {
    for (int y = 0; y < actual.height(); y++)
      for (int x = 0; x < actual.width(); x++) {
        const bool same = actual.GetPixel(x, y) == expected.GetPixel(x, y);
        if (!same) differing++;
        const rgb_color c = actual.GetPixel(x, y);
        // Matching pixels are dimmed to a quarter, 200 to 50 for instance, so the red ones stand
        // out while the picture stays recognisable.
        diff.SetPixel(x, y, same ? rgb_color(c.red / 4, c.green / 4, c.blue / 4) : color_red);
      }
    if (differing == 0) return;
  }
  const std::string out_dir = skiff_test::binary_dir() + "/golden-mismatch";
  // The result is ignored because an earlier mismatch may already have made the directory.
  mkdir(out_dir.c_str(), 0755);
  skiff_test::write_file(out_dir + "/" + name + ".actual.ppm", to_ppm(actual));
  skiff_test::write_file(out_dir + "/" + name + ".diff.ppm", to_ppm(diff));
  ADD_FAILURE() << name << ": " << (readable ? std::to_string(differing) + " pixels differ" : "no readable golden")
                << "; actual and diff written to " << out_dir;
}

}  // namespace golden_image
