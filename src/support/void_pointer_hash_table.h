// A chained hash table of item pointers it does not own, looked up by key
// through functions its owner supplies. Not thread-safe.
#pragma once

#include <cstdint>

class VoidPointerHashTable {
 public:
  using item_hash_function = uint32_t (*)(const void *item);
  using key_hash_function = uint32_t (*)(const void *key);
  using item_equals_key_function = int (*)(const void *item, const void *key);

  VoidPointerHashTable(item_hash_function item_hash, key_hash_function key_hash, item_equals_key_function equals);
  ~VoidPointerHashTable();
  VoidPointerHashTable(const VoidPointerHashTable &) = delete;
  VoidPointerHashTable &operator=(const VoidPointerHashTable &) = delete;

  // Adds the item unless that pointer is already present; returns the item count.
  int add(void *item);
  // The first item equal to key, or null.
  void *find(const void *key) const;
  // 1 when the item pointer was found and removed.
  int remove(void *item);

  int count() const { return count_; }
  int bucket_count() const { return buckets_ ? (int)mask_ + 1 : 0; }

 private:
  struct cell {
    uint32_t hash;
    void *item;
    cell *next;
  };
  void expand_hash_table();

  cell **buckets_ = nullptr;
  uint32_t mask_ = 0;
  int count_ = 0;
  item_hash_function item_hash_;
  key_hash_function key_hash_;
  item_equals_key_function equals_;
};
