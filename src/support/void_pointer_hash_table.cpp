/*
 * Keeps items in chains hung from a power-of-two array, choosing the chain by hash & mask_. add
 * and remove go by the item's hash and compare pointers, while find goes by the key's hash and
 * equals_. Both hash functions must therefore agree for an item and its key, and an item's hash
 * must not change while it is stored, or it is looked for in the wrong chain.
 */
#include "support/void_pointer_hash_table.h"

#include <cstdlib>

#include "support/debug_log.h"

namespace {

// Must be a power of two, since size - 1 serves as the bit mask: 256 gives 255.
constexpr int initial_buckets = 256;
constexpr int crowded_chain = 50;

}  // namespace

VoidPointerHashTable::VoidPointerHashTable(item_hash_function item_hash, key_hash_function key_hash,
                                           item_equals_key_function equals)
    : item_hash_(item_hash), key_hash_(key_hash), equals_(equals) {
  buckets_ = (cell **)calloc(initial_buckets, sizeof(cell *));
  // buckets_ stays null here, and the other methods test for that: add stores nothing and find
  // returns null.
  if (!buckets_) {
    debug_report("Error in VoidPointerHashTable(), initial table alloc failed.", DEBUG_CAT_RESOURCE);
    return;
  }
  mask_ = initial_buckets - 1;
}

VoidPointerHashTable::~VoidPointerHashTable() {
  if (!buckets_) return;
  for (uint32_t b = 0; b <= mask_; b++) {
    for (cell *c = buckets_[b]; c;) {
      // next is read before the cell is freed. The items themselves are left alone.
      cell *next = c->next;
      free(c);
      c = next;
    }
  }
  free(buckets_);
}

void VoidPointerHashTable::expand_hash_table() {
  uint32_t new_size = (mask_ + 1) * 2;
  cell **bigger = (cell **)calloc(new_size, sizeof(cell *));
  // The old table is still whole at this point, so a failed allocation only means longer chains.
  if (!bigger) {
    debug_reportf(DEBUG_CAT_ERROR,
                  "Error in VoidPointerHashTable::expand_hash_table(), unable to allocate table of size %d.  Using old "
                  "table.",
                  (int)new_size);
    return;
  }
  for (uint32_t b = 0; b <= mask_; b++) {
    for (cell *c = buckets_[b]; c;) {
      cell *next = c->next;
      // Cells are relinked by their stored hash, without calling item_hash_ again. Hash 300 moves
      // from bucket 44 of 256 to bucket 300 of 512.
      cell **slot = &bigger[c->hash & (new_size - 1)];
      c->next = *slot;
      *slot = c;
      c = next;
    }
  }
  free(buckets_);
  buckets_ = bigger;
  mask_ = new_size - 1;
}

int VoidPointerHashTable::add(void *item) {
  if (!buckets_) return count_;
  // Growth comes before the bucket is computed because it changes mask_. With 256 buckets it
  // happens once 129 items are stored.
  if (count_ > (int)(mask_ + 1) / 2) expand_hash_table();
  uint32_t hash = item_hash_(item);
  uint32_t bucket = hash & mask_;
  int chain_length = 0;
  for (cell *c = buckets_[bucket]; c; c = c->next, chain_length++) {
    // Only the same pointer counts as a duplicate; different items with equal keys can both be
    // stored.
    if (c->item == item) {
      debug_report("Error in VoidPointerHashTable::add(), attempt to add duplicate thing.", DEBUG_CAT_ERROR2);
      return count_;
    }
  }
  if (chain_length > crowded_chain)
    debug_reportf(DEBUG_CAT_WARN8, "Error in VoidPointerHashTable::add(), found %d things in bucket %d.", chain_length,
                  (int)bucket);
  cell *fresh = (cell *)malloc(sizeof(cell));
  // The unchanged count is the caller's only sign that nothing was added.
  if (!fresh) return count_;
  *fresh = {hash, item, buckets_[bucket]};
  buckets_[bucket] = fresh;
  return ++count_;
}

void *VoidPointerHashTable::find(const void *key) const {
  if (!buckets_) return nullptr;
  for (cell *c = buckets_[key_hash_(key) & mask_]; c; c = c->next)
    if (equals_(c->item, key)) return c->item;
  return nullptr;
}

int VoidPointerHashTable::remove(void *item) {
  if (!buckets_) return 0;
  // link is the address of the pointer that leads to the cell, so the first cell of a chain is
  // unlinked like any other.
  for (cell **link = &buckets_[item_hash_(item) & mask_]; *link; link = &(*link)->next) {
    if ((*link)->item != item) continue;
    cell *gone = *link;
    *link = gone->next;
    free(gone);
    count_--;
    return 1;
  }
  return 0;
}
