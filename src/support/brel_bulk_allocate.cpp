/*
 * Carves malloc'd blocks into equal objects chained through their first bytes, and runs a pool on
 * such a chain. The pool pops objects from the head of its list, pushes released ones back there
 * and asks for a new block when the list is empty. A mutex guards the byte and block records
 * shared by all callers, but not a pool's own list.
 */
#include "support/brel_bulk_allocate.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "support/debug_log.h"

namespace {

std::mutex statistics_lock;
int64_t allocated_bytes = 0;
// Blocks live until the process ends; the list keeps them reachable for leak checkers.
std::vector<void *> *blocks = new std::vector<void *>;

void record_block(void *block, int bytes) {
  std::lock_guard<std::mutex> guard(statistics_lock);
  allocated_bytes += bytes;
  blocks->push_back(block);
}

// Links go through memcpy: objects are only 4-byte aligned.
void set_link(void *object, void *next) { memcpy(object, &next, sizeof next); }

}  // namespace

// With 8-byte pointers a size of 1 becomes 8 and a size of 10 becomes 12. The sum is done in 64
// bits so that rounding cannot overflow, and the cap INT_MAX - 3 is itself a multiple of 4.
int brel_bulk_object_size(int object_size) {
  // Every object must hold the pointer that links it to the next one.
  int64_t size = object_size < (int)sizeof(void *) ? (int64_t)sizeof(void *) : object_size;
  size = (size + 3) / 4 * 4;
  return size > INT_MAX - 3 ? INT_MAX - 3 : (int)size;
}

void *brel_bulk_next(const void *object) {
  void *next;
  memcpy(&next, object, sizeof next);
  return next;
}

void *brel_bulk_allocate(int object_size, const char *type_name, int block_bytes) {
  if (!type_name) type_name = "(null)";
  int size = brel_bulk_object_size(object_size);
  // For example, 100 bytes of 12-byte objects give 8 objects and a block of 96 bytes. A
  // block_bytes below one object, even zero or negative, still gives one.
  int count = block_bytes / size;
  if (count < 1) count = 1;
  int bytes = count * size;
  debug_reportf(DEBUG_CAT_NOTE, "Allocating %6d objects of size %6d (%9d bytes), type '%s'", count, size, bytes,
                type_name);
  char *block = (char *)malloc((size_t)bytes);
  if (!block) {
    debug_reportf(DEBUG_CAT_RESOURCE,
                  "Error in brel_bulk_allocate(), malloc failed for %6d objects of size %6d (%9d bytes), type '%s'.  "
                  "Trying single object.",
                  count, size, bytes, type_name);
    // Both values are reset because the record and the linking loop below must describe the
    // smaller block.
    count = 1;
    bytes = size;
    block = (char *)malloc((size_t)bytes);
    if (!block) {
      debug_reportf(DEBUG_CAT_RESOURCE,
                    "Error in brel_bulk_allocate(), malloc failed for %6d objects of size %6d (%9d bytes), type '%s'.  "
                    "Failing and exiting.",
                    count, size, bytes, type_name);
      exit(1);
    }
  }
  record_block(block, bytes);
  // Links run in address order and the last is null, which is how the pool notices that a block is
  // used up.
  for (int i = 0; i < count; i++) set_link(block + (size_t)i * size, i + 1 < count ? block + (size_t)(i + 1) * size : nullptr);
  return block;
}

int64_t brel_bulk_allocated_bytes() {
  std::lock_guard<std::mutex> guard(statistics_lock);
  return allocated_bytes;
}

int64_t brel_bulk_allocated_blocks() {
  std::lock_guard<std::mutex> guard(statistics_lock);
  return (int64_t)blocks->size();
}

brel_object_pool::brel_object_pool(const char *type_name, int object_size, int block_bytes)
    : type_name_(type_name), block_bytes_(block_bytes), object_size_(brel_bulk_object_size(object_size)) {}

void *brel_object_pool::allocate() {
  if (!free_list_) free_list_ = brel_bulk_allocate(object_size_, type_name_, block_bytes_);
  void *object = free_list_;
  // The link must be read before the object is handed out, since the caller may overwrite it.
  free_list_ = brel_bulk_next(object);
  return object;
}

void brel_object_pool::release(void *object) {
  if (!object) return;
  // This overwrites the object's first bytes, so its contents must no longer be needed. The object
  // released last is handed out first.
  set_link(object, free_list_);
  free_list_ = object;
}
