// Block allocation of fixed-size objects and the free-list pool built on it.
#pragma once

#include <cstdint>

// Allocates a block of block_bytes / object_size objects (at least one) and links
// each to the next through its first pointer-sized word; returns the first. The
// object size is rounded up to a multiple of 4 that can hold that link. Ends the
// program when not even one object can be had. Blocks are never freed.
void *brel_bulk_allocate(int object_size, const char *type_name, int block_bytes);
// The rounded size brel_bulk_allocate uses for object_size.
int brel_bulk_object_size(int object_size);
// The object linked after object, or null for the last of a block.
void *brel_bulk_next(const void *object);

// Allocation statistics for the debug log.
int64_t brel_bulk_allocated_bytes();
int64_t brel_bulk_allocated_blocks();

// Objects of one size handed out from a free list; an empty list is refilled with
// a new block. Not thread-safe.
class brel_object_pool {
 public:
  brel_object_pool(const char *type_name, int object_size, int block_bytes);
  brel_object_pool(const brel_object_pool &) = delete;
  brel_object_pool &operator=(const brel_object_pool &) = delete;

  // Uninitialised storage of at least object_size bytes.
  void *allocate();
  // Returns an object from allocate() to the free list.
  void release(void *object);
  int object_size() const { return object_size_; }

 private:
  void *free_list_ = nullptr;
  const char *type_name_;
  int block_bytes_;
  int object_size_;
};
