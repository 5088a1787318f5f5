/*
 * Checks the two hash functions against plain rewrites of their formulas, and the pointer hash
 * table for adding, finding, removing, growing and error reports. The table stores pointers to
 * items the tests own and works through three callbacks: hash an item, hash a key, compare an item
 * with a key. An item's hash and its key's hash must agree, or find() would look in the wrong
 * bucket. Replacing the callbacks with constant ones forces all items into one chain.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/brel_hash.h"
#include "support/test_env.h"
#include "support/void_pointer_hash_table.h"

namespace {

// The hash written out again from its definition, step by step.
uint32_t reference_string_hash(const std::string &text) {
  uint32_t h = 1564184925u;
  // Bytes are taken as unsigned, so 0xFF adds 255. A signed char would add -1 and change the hash.
  for (unsigned char b : text) {
    h += b;
    h *= 1025u;
    h ^= h >> 6;
  }
  uint32_t n = (uint32_t)text.size();
  // The length is mixed in as four bytes, lowest first. 70000 gives 112, 17, 1 and 0, since 1 *
  // 65536 + 17 * 256 + 112 = 70000.
  for (uint32_t part : {n & 255, (n >> 8) & 255, (n >> 16) & 255, n >> 24}) {
    h = (h + part) * 1025u;
    h ^= h >> 6;
  }
  h *= 9u;
  h ^= h >> 11;
  return h * 32769u;
}

uint32_t reference_bytes_hash(const std::string &bytes) {
  // Here the length goes into the starting value instead of following the text, so the same text
  // hashes differently from string_hash() in general.
  uint32_t h = 1564184925u + (uint32_t)bytes.size();
  for (unsigned char b : bytes) {
    h += b;
    h *= 1025u;
    h ^= h >> 6;
  }
  h *= 9u;
  h ^= h >> 11;
  return h * 32769u;
}

TEST(Hash, StringAndBytesHashFollowTheirFormulas) {
  // The empty text: only the finishing steps, with n = 0.
  uint32_t h = 1564184925u;
  for (int i = 0; i < 4; i++) {
    h *= 1025u;
    h ^= h >> 6;
  }
  h *= 9u;
  h ^= h >> 11;
  EXPECT_EQ(string_hash(""), h * 32769u);
  EXPECT_EQ(string_hash(nullptr), string_hash(""));

  std::string long_name(70000, 'q');  // a length that needs three bytes
  for (const std::string &text : {std::string("a"), std::string("sounds/combat/hit1.ogg"), std::string("\xff\x80 x"),
                                   long_name}) {
    EXPECT_EQ(string_hash(text.c_str()), reference_string_hash(text)) << text.size();
    EXPECT_EQ(bytes_hash(text.data(), (int)text.size()), reference_bytes_hash(text)) << text.size();
  }
  // The explicit length keeps the zero byte and the b after it, which a plain C string would lose.
  std::string with_zero("a\0b", 3);
  EXPECT_EQ(bytes_hash(with_zero.data(), 3), reference_bytes_hash(with_zero));
  EXPECT_NE(string_hash("ab"), string_hash("ba"));
}

struct named {
  std::string name;
};

uint32_t hash_item(const void *item) { return string_hash(((const named *)item)->name.c_str()); }
uint32_t hash_key(const void *key) { return string_hash((const char *)key); }
int item_equals_key(const void *item, const void *key) { return ((const named *)item)->name == (const char *)key; }

// Every item hashes to one bucket, for crowded chains.
uint32_t same_hash(const void *) { return 7; }
int same_pointer(const void *item, const void *key) { return item == key; }

TEST(HashTable, AddFindRemove) {
  VoidPointerHashTable table(hash_item, hash_key, item_equals_key);
  // The vector has its full size before any address is taken. Growing it later would move the
  // items and leave the table with dangling pointers.
  std::vector<named> items(300);
  for (int i = 0; i < 300; i++) items[i].name = "sound" + std::to_string(i) + ".ogg";
  // add() returns the number of items after the call.
  for (int i = 0; i < 300; i++) EXPECT_EQ(table.add(&items[i]), i + 1);
  for (int i = 0; i < 300; i++) EXPECT_EQ(table.find(items[i].name.c_str()), &items[i]) << i;
  EXPECT_EQ(table.find("missing.ogg"), nullptr);

  EXPECT_EQ(table.remove(&items[5]), 1);
  EXPECT_EQ(table.remove(&items[5]), 0);
  EXPECT_EQ(table.find("sound5.ogg"), nullptr);
  EXPECT_EQ(table.count(), 299);
  // Another item with an equal key is a different pointer and may be added.
  named twin{"sound6.ogg"};
  EXPECT_EQ(table.add(&twin), 300);
  // Removal goes by pointer, not by key: items[6] leaves and the twin with the same name stays.
  EXPECT_EQ(table.remove(&items[6]), 1);
  EXPECT_EQ(table.find("sound6.ogg"), &twin);
}

TEST(HashTable, DoublesWhenMoreThanHalfFullBeforeAdding) {
  VoidPointerHashTable table(hash_item, hash_key, item_equals_key);
  std::vector<named> items(258);
  for (int i = 0; i < 258; i++) items[i].name = std::to_string(i);
  EXPECT_EQ(table.bucket_count(), 256);
  // Half of 256 is 128, and the count is tested before adding. The 129th add sees 128 items and
  // does not grow the table; the 130th sees 129 and doubles it.
  for (int i = 0; i < 129; i++) table.add(&items[i]);
  EXPECT_EQ(table.bucket_count(), 256);
  table.add(&items[129]);
  EXPECT_EQ(table.bucket_count(), 512);
  // This brings the count to 257. The last of these adds saw 256, exactly half of 512, so the
  // table grows only with the next one.
  for (int i = 130; i < 257; i++) table.add(&items[i]);
  EXPECT_EQ(table.bucket_count(), 512);
  table.add(&items[257]);
  EXPECT_EQ(table.bucket_count(), 1024);
  // Every item is still found after the moves.
  for (int i = 0; i < 258; i++) EXPECT_EQ(table.find(items[i].name.c_str()), &items[i]) << i;
}

TEST(HashTable, DuplicatesAndCrowdedChainsAreReported) {
  std::string log_path = skiff_test::capture_debug_log();
  VoidPointerHashTable table(same_hash, same_hash, same_pointer);
  // Only the addresses serve as items and keys; the integers are not read.
  int cells[60];
  // The 52nd add finds 51 items in the bucket and logs the crowding. The 51 adds before it log
  // nothing.
  for (int i = 0; i < 52; i++) table.add(&cells[i]);
  // A duplicate pointer is not stored. It leaves the count at 52 and logs only the duplicate
  // message.
  EXPECT_EQ(table.add(&cells[3]), 52);
  EXPECT_EQ(table.count(), 52);
  EXPECT_EQ(table.find(&cells[51]), &cells[51]);
  std::string log = skiff_test::read_file(log_path);
  EXPECT_EQ(log,
            "Error in VoidPointerHashTable::add(), found 51 things in bucket 7.\n"
            "Error in VoidPointerHashTable::add(), attempt to add duplicate thing.\n");
}

}  // namespace
