// A byte queue made of fixed 4072-byte buffers. Buffers no longer needed go to
// one free list shared by every queue of the process (guarded by a mutex, so
// queues may live on different threads).
#pragma once

class text_buffer;

struct private_socket_queue_buffer;

class brel_socket_data_queue {
 public:
  static constexpr int buffer_size = 4072;

  // A limit of 0 or less means unlimited.
  explicit brel_socket_data_queue(int buffer_limit = 0);
  ~brel_socket_data_queue();
  brel_socket_data_queue(const brel_socket_data_queue &) = delete;
  brel_socket_data_queue &operator=(const brel_socket_data_queue &) = delete;

  // 1 when stored, 0 when refused (limit reached or no memory).
  int put_byte(unsigned char byte);
  // Each returns how many bytes were stored.
  int put_bytes(const void *data, int length);
  int put_text(const char *text);

  // Removes and returns up to length bytes, in order.
  int read_block(void *destination, int length);
  // Removes bytes up to and including the next line feed; the line feed is not
  // copied. Returns the number of characters copied.
  int get_line(text_buffer &destination);
  // Appends every unread byte; 1 on success, 0 when stopped at a zero byte or a
  // full destination.
  int copy_text_without_remove(text_buffer &destination) const;

  int unread_count() const;
  // Limit x 4072 minus the bytes written into the held buffers, or -1 when unlimited.
  int get_remaining_space() const;
  bool is_empty() const { return unread_count() == 0; }
  bool is_full() const { return full_; }
  int buffer_count() const { return buffer_count_; }
  void clear();

  // Buffers waiting in the shared free list.
  static int free_buffer_count();

 private:
  int try_create_new_buffer();
  // Unlinks the exhausted first buffer. Returns false when reading must stop.
  bool advance_past_first(const char *operation);
  // Checks the chain before a removing read; false when there is nothing to read.
  bool check_first(const char *operation);

  private_socket_queue_buffer *first_;
  private_socket_queue_buffer *current_;
  int buffer_limit_;
  int buffer_count_;
  bool full_;
};
