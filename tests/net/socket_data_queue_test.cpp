/*
 * Checks a byte queue that keeps its data in a chain of fixed-size buffers, optionally limited in
 * number. The tests fill it through the byte, block and text calls and read it back by block or by
 * line, mostly with lengths just around a buffer edge. Emptied buffers go to a free list shared by
 * all queues in the process, so counts of it depend on the tests that ran earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "net/brel_socket_data_queue.h"
#include "support/text_buffer.h"

namespace {

constexpr int kBuffer = brel_socket_data_queue::buffer_size;

// Cycles through the alphabet, so a lost or doubled byte shifts every letter after it and shows in
// a comparison.
std::string pattern(int length) {
  std::string bytes;
  for (int i = 0; i < length; ++i) bytes.push_back((char)('a' + i % 26));
  return bytes;
}

std::string read_all(brel_socket_data_queue &queue) {
  std::string out(queue.unread_count(), '\0');
  // Cut to the count really read, so a short read gives a shorter string instead of trailing zero
  // bytes.
  out.resize(queue.read_block(out.data(), (int)out.size()));
  return out;
}

TEST(SocketDataQueue, LimitOfOneRefusesByteAfterFullBufferUntilItIsRead) {
  brel_socket_data_queue queue(1);
  std::string data = pattern(kBuffer);
  EXPECT_EQ(queue.get_remaining_space(), kBuffer);
  ASSERT_EQ(queue.put_bytes(data.data(), kBuffer), kBuffer);
  // Filling the last buffer does not make the queue full yet; that takes a refused byte, as the
  // next step shows.
  EXPECT_FALSE(queue.is_full());
  EXPECT_EQ(queue.get_remaining_space(), 0);

  EXPECT_EQ(queue.put_byte('x'), 0);
  EXPECT_TRUE(queue.is_full());
  EXPECT_EQ(queue.unread_count(), kBuffer);

  // Reading all but the last byte keeps the buffer; the last one frees it.
  std::string out(kBuffer, '\0');
  EXPECT_EQ(queue.read_block(out.data(), kBuffer - 1), kBuffer - 1);
  EXPECT_TRUE(queue.is_full());
  // Asks for ten bytes with one left and gets one: a read returns what there is.
  EXPECT_EQ(queue.read_block(out.data() + kBuffer - 1, 10), 1);
  EXPECT_EQ(out, data);
  EXPECT_FALSE(queue.is_full());
  EXPECT_EQ(queue.buffer_count(), 0);
  EXPECT_EQ(queue.get_remaining_space(), kBuffer);
  EXPECT_EQ(queue.put_byte('y'), 1);
  EXPECT_EQ(read_all(queue), "y");
}

TEST(SocketDataQueue, PutBytesAtLimitStoresWhatFits) {
  brel_socket_data_queue queue(2);
  std::string data = pattern(3 * kBuffer);
  // A partial store is no error: the result says how many bytes went in, and the caller has to
  // keep the rest.
  EXPECT_EQ(queue.put_bytes(data.data(), (int)data.size()), 2 * kBuffer);
  EXPECT_TRUE(queue.is_full());
  EXPECT_EQ(read_all(queue), data.substr(0, 2 * kBuffer));
  EXPECT_TRUE(queue.is_empty());
}

TEST(SocketDataQueue, DataCrossingBuffersComesOutInOrder) {
  brel_socket_data_queue queue;
  // Without a limit there is no figure for the remaining space, and -1 says so.
  EXPECT_EQ(queue.get_remaining_space(), -1);
  std::string data = pattern(3 * kBuffer + 17);
  // Mixed single bytes, blocks and text so every write path crosses a buffer edge.
  int split = kBuffer - 3;
  for (int i = 0; i < split; ++i) ASSERT_EQ(queue.put_byte((unsigned char)data[i]), 1);
  std::string rest = data.substr(split);
  EXPECT_EQ(queue.put_text(rest.c_str()), (int)rest.size());
  // Three full buffers and one with the last 17 bytes.
  EXPECT_EQ(queue.buffer_count(), 4);
  std::string out;
  char piece[1000];
  int n;
  while ((n = queue.read_block(piece, sizeof(piece))) > 0) out.append(piece, n);
  EXPECT_EQ(out, data);
  EXPECT_EQ(queue.buffer_count(), 1);  // the one still being written stays
}

TEST(SocketDataQueue, FreedBuffersAreReusedFromSharedList) {
  int before = brel_socket_data_queue::free_buffer_count();
  {
    brel_socket_data_queue queue;
    std::string data = pattern(2 * kBuffer + 1);
    queue.put_bytes(data.data(), (int)data.size());
  }
  // The three buffers came from the free list as far as it had any.
  int released = std::max(before, 3);
  EXPECT_EQ(brel_socket_data_queue::free_buffer_count(), released);
  brel_socket_data_queue other;
  other.put_text("abc");
  // Three characters need one buffer, which comes from the list.
  EXPECT_EQ(brel_socket_data_queue::free_buffer_count(), released - 1);
}

TEST(SocketDataQueue, GetLineSplitsAtLineFeeds) {
  // The line feed is taken out of the queue but neither stored nor counted. Input without one is
  // handed over whole.
  struct row {
    std::string input;
    std::string line;
    int copied;
    std::string left;
  } rows[] = {
      {"abc\nde", "abc", 3, "de"},
      {"\nx", "", 0, "x"},
      {"no end", "no end", 6, ""},
      {"a\nb\n", "a", 1, "b\n"},
  };
  for (const row &r : rows) {
    brel_socket_data_queue queue;
    queue.put_text(r.input.c_str());
    text_buffer line;
    EXPECT_EQ(queue.get_line(line), r.copied) << r.input;
    EXPECT_EQ(std::string(line.c_str()), r.line) << r.input;
    EXPECT_EQ(read_all(queue), r.left) << r.input;
  }
}

TEST(SocketDataQueue, GetLineAcrossBufferEdgeAndIntoFullDestination) {
  brel_socket_data_queue queue;
  std::string first = pattern(kBuffer + 10);
  queue.put_text((first + "\ntail").c_str());
  text_buffer line;
  // The destination holds 5999 characters: the line fits, crossing a buffer edge.
  EXPECT_EQ(queue.get_line(line), kBuffer + 10);
  EXPECT_EQ(std::string(line.c_str()), first);
  EXPECT_EQ(read_all(queue), "tail");

  std::string huge = pattern(7000) + "\n";
  queue.put_text(huge.c_str());
  text_buffer full;
  EXPECT_EQ(queue.get_line(full), text_buffer::capacity);
  // The queue held 7001 bytes with the line feed. The destination takes 5999, so 1002 stay for the
  // next call.
  EXPECT_EQ(queue.unread_count(), 7000 - text_buffer::capacity + 1);
}

TEST(SocketDataQueue, CopyTextWithoutRemoveKeepsDataAndStopsAtZero) {
  brel_socket_data_queue queue;
  std::string data = pattern(kBuffer + 5);
  queue.put_text(data.c_str());
  text_buffer copy;
  // Returns 1 when the whole content was copied, and 0 when a zero byte or a full destination cut
  // it short, as in the two cases below.
  EXPECT_EQ(queue.copy_text_without_remove(copy), 1);
  EXPECT_EQ(std::string(copy.c_str()), data);
  EXPECT_EQ(queue.unread_count(), kBuffer + 5);

  const char with_zero[] = {'a', 'b', 0, 'c'};
  brel_socket_data_queue zero;
  // Stored with an explicit length, since put_text would end at the zero.
  zero.put_bytes(with_zero, 4);
  text_buffer partial;
  EXPECT_EQ(zero.copy_text_without_remove(partial), 0);
  EXPECT_STREQ(partial.c_str(), "ab");

  brel_socket_data_queue big;
  std::string huge = pattern(6500);
  big.put_text(huge.c_str());
  text_buffer limited;
  EXPECT_EQ(big.copy_text_without_remove(limited), 0);
  EXPECT_EQ(limited.length(), text_buffer::capacity);
}

TEST(SocketDataQueue, ClearReturnsEverythingAndEmptyReadsNothing) {
  brel_socket_data_queue queue(1);
  std::string data = pattern(kBuffer);
  queue.put_bytes(data.data(), kBuffer);
  // This byte is refused and marks the queue full, so clear has to lift that mark as well as drop
  // the data.
  queue.put_byte('x');
  ASSERT_TRUE(queue.is_full());
  queue.clear();
  EXPECT_FALSE(queue.is_full());
  EXPECT_TRUE(queue.is_empty());
  char out[4];
  EXPECT_EQ(queue.read_block(out, 4), 0);
  text_buffer line;
  // An empty queue gives 0, just like an empty line, so the result alone cannot tell the two
  // apart.
  EXPECT_EQ(queue.get_line(line), 0);
  EXPECT_EQ(queue.get_remaining_space(), kBuffer);
}

}  // namespace
