/*
 * Exercises the block allocator and the object pool that draws on it. A new block arrives as a
 * chain of free objects, which linked_objects() walks with brel_bulk_next() to check count and
 * spacing. The byte and block counters may already be above zero when a test starts, so the tests
 * compare differences with an earlier reading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "support/debug_log.h"
#include "support/brel_bulk_allocate.h"
#include "support/test_env.h"

namespace {

// Counts the objects of a block and checks their spacing.
int linked_objects(void *first, int spacing) {
  int count = 0;
  for (char *object = (char *)first; object; count++) {
    char *next = (char *)brel_bulk_next(object);
    if (next) {
      EXPECT_EQ(next - object, spacing) << "object " << count;
    }
    object = next;
  }
  return count;
}

TEST(BulkAllocate, CellsOfSixBytesInAHundredByteBlock) {
  skiff_test::debug_level_guard guard;
  std::string log_path = skiff_test::capture_debug_log();
  set_debug_level(3);
  int64_t bytes_before = brel_bulk_allocated_bytes(), blocks_before = brel_bulk_allocated_blocks();
  void *first = brel_bulk_allocate(6, "cell", 100);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(linked_objects(first, 8), 12);
  // 6 bytes round up to 8, and 100 / 8 gives 12 whole objects. The counter grows by 12 * 8 = 96,
  // not by the 100 asked for.
  EXPECT_EQ(brel_bulk_allocated_bytes() - bytes_before, 96);
  EXPECT_EQ(brel_bulk_allocated_blocks() - blocks_before, 1);
  EXPECT_EQ(skiff_test::read_file(log_path), "Allocating     12 objects of size      8 (       96 bytes), type 'cell'\n");
}

TEST(BulkAllocate, SizesAndCounts) {
  // Sizes round up to a multiple of 4 with a minimum of 8: 13 becomes 16, 12 stays 12, 0 becomes
  // 8. A block too small for one object, even a negative size, still yields one.
  struct row {
    int object_size, block_bytes, size, count;
  } rows[] = {
      {6, 100, 8, 12}, {12, 100, 12, 8}, {1, 100, 8, 12}, {0, 100, 8, 12}, {13, 100, 16, 6},
      {40, 10, 40, 1}, {8, -5, 8, 1},    {24, 24, 24, 1},
  };
  for (const row &r : rows) {
    EXPECT_EQ(brel_bulk_object_size(r.object_size), r.size) << r.object_size;
    EXPECT_EQ(linked_objects(brel_bulk_allocate(r.object_size, "row", r.block_bytes), r.size), r.count)
        << r.object_size << " in " << r.block_bytes;
  }
}

struct chunk {
  chunk *next;
  int length;
  char text[20];
};

TEST(ObjectPool, ReusesReleasedObjectsAndRefillsWhenEmpty) {
  brel_object_pool pool("class chunk", sizeof(chunk), 4 * sizeof(chunk));
  int64_t blocks_before = brel_bulk_allocated_blocks();
  std::set<void *> handed_out;
  for (int i = 0; i < 4; i++) handed_out.insert(pool.allocate());
  EXPECT_EQ(handed_out.size(), 4u);
  EXPECT_EQ(brel_bulk_allocated_blocks() - blocks_before, 1);

  // Objects are usable storage; the pool's own link never shows in a live object.
  for (void *p : handed_out) {
    chunk *c = new (p) chunk{nullptr, 7, "abc"};
    EXPECT_EQ(c->length, 7);
  }
  void *returned = *handed_out.begin();
  pool.release(returned);
  // The object released last is handed out next, without a new block.
  EXPECT_EQ(pool.allocate(), returned);
  EXPECT_EQ(brel_bulk_allocated_blocks() - blocks_before, 1);

  // Four objects are live again and the block held four, so this call has to fetch a second block.
  void *fifth = pool.allocate();
  EXPECT_EQ(handed_out.count(fifth), 0u);
  EXPECT_EQ(brel_bulk_allocated_blocks() - blocks_before, 2);
  pool.release(nullptr);
}

}  // namespace
