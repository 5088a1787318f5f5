// One line of a soundpack file list: a hash (compared as text), a size and a
// name relative to the soundpack directory.
#pragma once

#include <string>

struct manifest_entry {
  std::string name;
  std::string hash;
  int size = 0;
};

// 1 with the entry filled, 0 for an empty or comment line, -1 for a syntax
// error (logged with context, "file manifest" or "downloaded data").
int parse_manifest_line(const char *line, const char *context, manifest_entry *out);

// Whether name may be written below the soundpack directory: relative, no
// backslash or colon, no ".." component, and none of the updater's own files
// or the user's custom directory.
bool is_safe_soundpack_name(const std::string &name);
