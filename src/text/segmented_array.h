// An append-only array kept in fixed-size blocks: growing it never moves or
// copies what is already stored, so the cost of an append does not depend on
// how much the array holds, and indexing stays one shift and one mask.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

template <typename T, size_t BlockBits>
class segmented_array {
  static_assert(std::is_trivially_copyable_v<T>, "elements are kept as plain records");

 public:
  static constexpr size_t block_elements = size_t(1) << BlockBits;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T &operator[](size_t i) { return blocks_[i >> BlockBits][i & (block_elements - 1)]; }
  const T &operator[](size_t i) const { return blocks_[i >> BlockBits][i & (block_elements - 1)]; }
  T &back() { return (*this)[size_ - 1]; }
  const T &back() const { return (*this)[size_ - 1]; }

  T &push_back(const T &value) {
    if ((size_ >> BlockBits) == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<T[]>(block_elements));
    T &slot = (*this)[size_++];
    slot = value;
    return slot;
  }

  void pop_back() { --size_; }

  // Forgets the elements but keeps the blocks for reuse (a relayout).
  void reset() { size_ = 0; }
  // Gives every block back.
  void release() {
    size_ = 0;
    blocks_.clear();
    blocks_.shrink_to_fit();
  }

  // Heap bytes held: the blocks and the table of block pointers.
  size_t memory_bytes() const {
    return blocks_.size() * block_elements * sizeof(T) + blocks_.capacity() * sizeof(std::unique_ptr<T[]>);
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};
