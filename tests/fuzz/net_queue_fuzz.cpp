// Arbitrary bytes through the byte queue (checked against a plain string model)
// and through the game connection's read path over a socketpair.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "net/brel_game_connection.h"
#include "net/brel_socket_data_queue.h"
#include "net/recording_connection_observer.h"
#include "support/text_buffer.h"

namespace {

void check(bool condition) {
  if (!condition) abort();
}

// Each op byte picks an operation; the next byte sizes it.
void exercise_queue(const uint8_t *data, size_t size) {
  if (size == 0) return;
  brel_socket_data_queue queue(data[0] % 4);
  std::string model;
  size_t at = 1;
  while (at + 1 < size) {
    int op = data[at] % 5;
    int amount = data[at + 1] * 40 + 1;
    at += 2;
    if (op == 0) {
      int length = (int)(size - at < (size_t)amount ? size - at : (size_t)amount);
      int stored = queue.put_bytes(data + at, length);
      check(stored >= 0 && stored <= length);
      model.append(reinterpret_cast<const char *>(data + at), stored);
      at += length;
    } else if (op == 1) {
      std::string out(amount, '\0');
      int got = queue.read_block(out.data(), amount);
      check(got >= 0 && (size_t)got <= model.size());
      check(out.compare(0, got, model, 0, got) == 0);
      model.erase(0, got);
    } else if (op == 2) {
      text_buffer line;
      int before = queue.unread_count();
      int copied = queue.get_line(line);
      int removed = before - queue.unread_count();
      // The copied characters are the front of the data; a line feed after them may go too.
      check(copied == line.length() && memcmp(line.c_str(), model.data(), copied) == 0);
      check(removed == copied || (removed == copied + 1 && model[copied] == '\n'));
      check(memchr(model.data(), '\n', copied) == nullptr);
      model.erase(0, removed);
    } else if (op == 3) {
      text_buffer copy;
      int complete = queue.copy_text_without_remove(copy);
      check(model.compare(0, copy.length(), copy.c_str(), copy.length()) == 0);
      check(!complete || copy.length() == (int)model.size());
    } else {
      if (queue.put_byte(data[at - 1])) model.push_back((char)data[at - 1]);
    }
    check(queue.unread_count() == (int)model.size());
  }
  queue.clear();
  check(queue.is_empty());
}

// The whole input arrives in chunks sized by its own bytes; every byte must be
// handed on in order and the clean end reported once.
void exercise_connection(const uint8_t *data, size_t size) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return;
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  recording_connection_observer observer;
  int64_t now = 0;
  brel_game_connection connection(observer, [&now] { return now; });
  observer.on_chunk = [&now](int) { now += 3; };
  connection.attach_plain_stream(ends[0]);
  size_t sent = 0;
  if (size == 0) close(ends[1]);
  for (int tick = 0; tick < 100000 && observer.count("Connection") == 0; ++tick) {
    // Several writes per tick, each sized by the data itself, until the pair is full.
    for (int writes = 0; writes < 8 && sent < size; ++writes) {
      size_t piece = 1 + data[sent] % 97;
      if (piece > size - sent) piece = size - sent;
      ssize_t n = write(ends[1], data + sent, piece);
      if (n <= 0) break;
      sent += (size_t)n;
      if (sent == size) close(ends[1]);
    }
    connection.socket_handler();
  }
  check(observer.count("Connection closed by server.") == 1 && observer.count("Connection") == 1);
  check(observer.received == std::string(reinterpret_cast<const char *>(data), size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 65536) return 0;
  exercise_queue(data, size);
  exercise_connection(data, size);
  return 0;
}
