// The list of soundpack files the updater installed: loaded from and saved to
// the local manifest file, looked up by name through a hash table.
#pragma once

#include <list>
#include <memory>

#include "support/void_pointer_hash_table.h"
#include "updater/manifest_line.h"

class tev_file_manifest {
 public:
  // Longest line read from a manifest or exclude list, without its line end.
  static constexpr int max_line_length = 1023;

  tev_file_manifest();
  tev_file_manifest(const tev_file_manifest &) = delete;
  tev_file_manifest &operator=(const tev_file_manifest &) = delete;

  // Adds the entries of the file: their count, or -1 when it cannot be opened
  // or holds a bad line (the entries before that line stay).
  int load(const char *path);
  // Drops entries whose file below directory does not exist; returns how many are left.
  int prune(const char *directory);
  const manifest_entry *find(const std::string &name) const;
  // Updates the entry of that name or adds one at the front.
  void set(const std::string &name, const std::string &hash, int size);
  // Replaces the file with the whole list. 1 or 0.
  int save_file(const char *path) const;

  int count() const { return (int)entries_.size(); }
  const std::list<manifest_entry> &entries() const { return entries_; }

 private:
  void remove(std::list<manifest_entry>::iterator entry);

  std::list<manifest_entry> entries_;
  std::unique_ptr<VoidPointerHashTable> by_name_;
};
