/*
 * Stores a byte stream in a chain of fixed-size buffers: writes go to the last one, reads take
 * from the first. A buffer is released once it has been both filled and read to its end, and goes
 * to a free list from which any queue can take it again. The mutex covers that shared list alone,
 * so a single queue must not be used by two threads at once. The chain, current_ and buffer_count_
 * have to change together.
 */
#include "net/brel_socket_data_queue.h"

#include <cstring>
#include <mutex>
#include <new>

#include "support/debug_log.h"
#include "support/text_buffer.h"

// Bytes from read_position up to write_position are unread. Neither position moves back while the
// buffer is in a chain, so space already read is not written again until the buffer has been
// recycled.
struct private_socket_queue_buffer {
  private_socket_queue_buffer *next;
  int write_position;
  int read_position;
  unsigned char data[brel_socket_data_queue::buffer_size];
};

namespace {

std::mutex free_list_lock;
private_socket_queue_buffer *free_list = nullptr;
int free_list_length = 0;

private_socket_queue_buffer *get_buffer() {
  private_socket_queue_buffer *buffer = nullptr;
  {
    std::lock_guard<std::mutex> hold(free_list_lock);
    if (free_list) {
      buffer = free_list;
      free_list = buffer->next;
      --free_list_length;
    }
  }
  // Allocation happens outside the lock, so other threads are not held up by it. The nothrow form
  // gives null instead of an exception, which the caller turns into a refused write.
  if (!buffer) buffer = new (std::nothrow) private_socket_queue_buffer;
  if (buffer) {
    buffer->next = nullptr;
    // Recycled buffers still hold old bytes; resetting both positions is enough to hide them.
    buffer->write_position = 0;
    buffer->read_position = 0;
  }
  return buffer;
}

// The buffer stays allocated for the next queue that needs one. The caller must have unlinked it
// or saved its next pointer, because next is overwritten here.
void release_buffer(private_socket_queue_buffer *buffer) {
  std::lock_guard<std::mutex> hold(free_list_lock);
  buffer->next = free_list;
  free_list = buffer;
  ++free_list_length;
}

bool is_full_buffer(const private_socket_queue_buffer *buffer) {
  return buffer->write_position >= brel_socket_data_queue::buffer_size;
}

}  // namespace

brel_socket_data_queue::brel_socket_data_queue(int buffer_limit)
    : first_(nullptr), current_(nullptr), buffer_limit_(buffer_limit), buffer_count_(0), full_(false) {}

brel_socket_data_queue::~brel_socket_data_queue() { clear(); }

int brel_socket_data_queue::free_buffer_count() {
  std::lock_guard<std::mutex> hold(free_list_lock);
  return free_list_length;
}

// Called when current_ is null, that is when the chain is empty or its last buffer is full. full_
// is set by a write that the limit refuses, not by filling the last permitted buffer, and a failed
// allocation leaves it alone.
int brel_socket_data_queue::try_create_new_buffer() {
  if (buffer_limit_ > 0 && buffer_count_ >= buffer_limit_) {
    full_ = true;
    return 0;
  }
  private_socket_queue_buffer *buffer = get_buffer();
  if (!buffer) {
    debug_report("Error in brel_socket_data_queue::try_create_new_buffer(), memory allocation fail in "
                 "private_socket_queue_buffer::get_buffer().",
                 DEBUG_CAT_RESOURCE);
    return 0;
  }
  if (!first_) {
    first_ = buffer;
  } else {
    private_socket_queue_buffer *last = first_;
    while (last->next) last = last->next;
    last->next = buffer;
  }
  current_ = buffer;
  ++buffer_count_;
  full_ = false;
  return 1;
}

int brel_socket_data_queue::put_byte(unsigned char byte) {
  if (!current_ && !try_create_new_buffer()) return 0;
  current_->data[current_->write_position++] = byte;
  // Keeps the rule that current_ is either null or has room for at least one byte, which is why
  // the store above needs no bounds check.
  if (is_full_buffer(current_)) current_ = nullptr;
  return 1;
}

// Stores as much as it can and returns that count, so a caller must compare it with length.
// Putting 5000 bytes into an empty queue with a limit of 1 stores 4072, returns 4072 and sets
// full_; without a limit the other 928 go into a second buffer.
int brel_socket_data_queue::put_bytes(const void *data, int length) {
  const unsigned char *bytes = static_cast<const unsigned char *>(data);
  int stored = 0;
  while (stored < length) {
    if (!current_ && !try_create_new_buffer()) break;
    int room = buffer_size - current_->write_position;
    int count = length - stored < room ? length - stored : room;
    memcpy(current_->data + current_->write_position, bytes + stored, (size_t)count);
    current_->write_position += count;
    stored += count;
    if (is_full_buffer(current_)) current_ = nullptr;
  }
  return stored;
}

int brel_socket_data_queue::put_text(const char *text) { return text ? put_bytes(text, (int)strlen(text)) : 0; }

// An empty chain with a nonzero count is repaired here by clearing the count and current_, so that
// the next write starts a fresh buffer.
bool brel_socket_data_queue::check_first(const char *operation) {
  if (first_) return true;
  if (buffer_count_ != 0) {
    debug_reportf(DEBUG_CAT_ERROR2, "Error in brel_socket_data_queue::%s(), null top buffer should be empty instead.",
                  operation);
    buffer_count_ = 0;
    current_ = nullptr;
  }
  return false;
}

// Call it only when the first buffer has been read to its end. A partly filled last buffer stays
// in place because writes continue in it: after 100 bytes written and read, the next byte lands at
// index 100. False therefore means that no unread data is left, whether or not a buffer remains.
bool brel_socket_data_queue::advance_past_first(const char *operation) {
  private_socket_queue_buffer *top = first_;
  if (!is_full_buffer(top)) {
    // A buffer that is not full is the one still being written, and must be last.
    if (!top->next) return false;
    debug_reportf(DEBUG_CAT_ERROR2, "Warning in brel_socket_data_queue::%s(), top buffer empty in list of other buffers.",
                  operation);
    if (current_ == top) current_ = nullptr;
  }
  first_ = top->next;
  release_buffer(top);
  if (buffer_count_ <= 0) {
    debug_reportf(DEBUG_CAT_ERROR2, "Warning in brel_socket_data_queue::%s(), more buffers in list than expected.",
                  operation);
  } else {
    --buffer_count_;
  }
  // A released buffer makes room under the limit, so writes may succeed again.
  full_ = false;
  return first_ != nullptr;
}

// Crosses buffer borders until length is met or the data runs out. A short count means that the
// queue held no more.
int brel_socket_data_queue::read_block(void *destination, int length) {
  if (!destination || length <= 0 || !check_first("read_block")) return 0;
  unsigned char *out = static_cast<unsigned char *>(destination);
  int done = 0;
  while (first_ && done < length) {
    private_socket_queue_buffer *top = first_;
    int available = top->write_position - top->read_position;
    int count = available < length - done ? available : length - done;
    memcpy(out + done, top->data + top->read_position, (size_t)count);
    top->read_position += count;
    done += count;
    if (top->read_position == top->write_position && !advance_past_first("read_block")) break;
  }
  return done;
}

// Unfinished text at the end of the queue is removed and returned like a line: "ab\ncd" gives
// "ab", then "cd". A return of 0 can mean an empty line as well as an empty queue.
int brel_socket_data_queue::get_line(text_buffer &destination) {
  if (!check_first("get_line")) return 0;
  int copied = 0;
  while (first_) {
    private_socket_queue_buffer *top = first_;
    bool line_ended = false;
    while (top->read_position < top->write_position) {
      unsigned char byte = top->data[top->read_position];
      // Tested before the byte is removed, so the byte that did not fit waits for the next call. A
      // line feed needs no room and is still taken when the destination is full.
      if (byte != '\n' && destination.is_full()) {
        debug_report("Warning in brel_socket_data_queue::get_line(), dest buffer full.", DEBUG_CAT_ERROR2);
        return copied;
      }
      ++top->read_position;
      if (byte == '\n') {
        line_ended = true;
        break;
      }
      destination.append_char((char)byte);
      ++copied;
    }
    if (top->read_position == top->write_position && !advance_past_first("get_line")) break;
    if (line_ended) break;
  }
  return copied;
}

// Text appended before a stop stays in the destination, so 0 means partial output rather than
// none.
int brel_socket_data_queue::copy_text_without_remove(text_buffer &destination) const {
  for (const private_socket_queue_buffer *buffer = first_; buffer; buffer = buffer->next) {
    if (buffer == first_ && buffer->read_position == buffer->write_position && !is_full_buffer(buffer) &&
        buffer->next)
      debug_report("Warning in brel_socket_data_queue::copy_text_without_remove(), top buffer empty in list of other "
                   "buffers.",
                   DEBUG_CAT_ERROR2);
    for (int i = buffer->read_position; i < buffer->write_position; ++i) {
      if (buffer->data[i] == 0) {
        debug_report("Warning in brel_socket_data_queue::copy_text_without_remove(), bailing on data zero.",
                     DEBUG_CAT_ERROR2);
        return 0;
      }
      if (destination.is_full()) {
        debug_report("Warning in brel_socket_data_queue::copy_text_without_remove(), dest buffer full.",
                     DEBUG_CAT_ERROR2);
        return 0;
      }
      destination.append_char((char)buffer->data[i]);
    }
  }
  return 1;
}

int brel_socket_data_queue::unread_count() const {
  int count = 0;
  for (const private_socket_queue_buffer *buffer = first_; buffer; buffer = buffer->next)
    count += buffer->write_position - buffer->read_position;
  return count;
}

int brel_socket_data_queue::get_remaining_space() const {
  if (buffer_limit_ <= 0) return -1;
  // Counts written bytes, not unread ones, because read space returns only with its whole buffer.
  // With a limit of 2, after 100 bytes written and 60 read, the result is 8144 - 100 = 8044.
  long written = 0;
  for (const private_socket_queue_buffer *buffer = first_; buffer; buffer = buffer->next)
    written += buffer->write_position;
  long space = (long)buffer_limit_ * buffer_size - written;
  if (space < 0) {
    debug_report("Warning in brel_socket_data_queue::get_remaining_space(), negative available space?",
                 DEBUG_CAT_ERROR2);
    return 0;
  }
  return (int)space;
}

void brel_socket_data_queue::clear() {
  while (first_) {
    private_socket_queue_buffer *next = first_->next;
    release_buffer(first_);
    first_ = next;
  }
  current_ = nullptr;
  buffer_count_ = 0;
  full_ = false;
}
