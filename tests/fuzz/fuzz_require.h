// The fuzz targets' check: a broken invariant ends the run in a crash, which
// libFuzzer reports and keeps the input of.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void require(bool ok, const char *what = nullptr) {
  if (ok) return;
  if (what) fprintf(stderr, "fuzz invariant broken: %s\n", what);
  abort();
}
