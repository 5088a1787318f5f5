/*
 * Splits the server's byte stream into display text, tagged data, tag-only events and telnet echo
 * commands, and hands each to the sink as it is completed. Text and payloads are consumed in runs,
 * while names and commands go through step one byte at a time. The state survives between calls,
 * so a tag may be cut anywhere by a chunk border. In ";sab;xyz;eab;" the sink gets name "ab" with
 * payload "xyz", and the semicolon ending the payload also opens the end tag.
 */
#include "net/brel_stream_parser.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "support/debug_log.h"
#include "support/text_buffer.h"

namespace {

constexpr unsigned char telnet_iac = 0xFF;
constexpr unsigned char telnet_will = 0xFB;
constexpr unsigned char telnet_do = 0xFD;
constexpr unsigned char telnet_dont = 0xFE;
constexpr unsigned char telnet_option_echo = 0x01;
constexpr unsigned char bell = 0x07;
constexpr unsigned char carriage_return = 0x0D;

// The first byte in [p, end) equal to a, b or c, or end. Plain text and payloads
// come in long runs, so this scans sixteen bytes at a time where it can.
const unsigned char *find_first_of(const unsigned char *p, const unsigned char *end, unsigned char a,
                                   unsigned char b, unsigned char c) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8((char)a), vb = _mm_set1_epi8((char)b), vc = _mm_set1_epi8((char)c);
  // Loads only whole blocks of 16, so it never reads past end; the byte loop below handles the
  // last 15 or fewer.
  while (end - p >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)), _mm_cmpeq_epi8(v, vc));
    int mask = _mm_movemask_epi8(hit);
    // Bit i of the mask stands for byte i, so the lowest set bit is the first match: hits at bytes
    // 3 and 9 give mask 0x208 and the answer p + 3.
    if (mask) return p + __builtin_ctz((unsigned)mask);
    p += 16;
  }
#endif
  while (p < end && *p != a && *p != b && *p != c) p++;
  return p;
}

bool warnings_enabled() { return get_debug_level() > 1; }

}  // namespace

brel_stream_parser::brel_stream_parser(brel_stream_sink &sink) : sink_(sink) {}

// Pending text needs no reset because process_socket_data flushes it before returning. The telnet
// command needs none either, since it is stored anew before each use.
void brel_stream_parser::reset_connection_state() {
  state_ = STATE_TEXT;
  start_length_ = end_length_ = payload_length_ = 0;
  start_name_[0] = end_name_[0] = payload_[0] = 0;
}

// Leaves the payload alone, unlike the full reset: this may run from a sink handler that is still
// reading it.
void brel_stream_parser::reset_for_client_message() {
  state_ = STATE_TEXT;
  start_length_ = end_length_ = 0;
  start_name_[0] = end_name_[0] = 0;
}

// Null data or a negative length is treated as an empty chunk, and the sink still gets its begin
// and end calls.
void brel_stream_parser::process_socket_data(const unsigned char *data, int n) {
  if (!data || n < 0) n = 0;
  chunk_ = data;
  chunk_length_ = n;
  sink_.begin_chunk();
  const unsigned char *p = data, *end = data + n;
  while (p < end) {
    if (state_ == STATE_TEXT)
      p = consume_text(p, end);
    else if (state_ == STATE_PAYLOAD)
      p = consume_payload(p, end);
    else
      step(*p++);
  }
  // Text is never held back for the next chunk, so one line of text may reach the sink in several
  // pieces.
  flush_text();
  // The chunk belongs to the caller and is remembered only for the stray-semicolon log, so the
  // pointer is dropped here.
  chunk_ = nullptr;
  chunk_length_ = 0;
  sink_.end_chunk();
}

const unsigned char *brel_stream_parser::consume_text(const unsigned char *p, const unsigned char *end) {
  const unsigned char *stop = find_first_of(p, end, ';', telnet_iac, bell);
  append_text(p, (int)(stop - p));
  if (stop == end) return end;
  switch (*stop) {
    case telnet_iac:
      flush_text();
      state_ = STATE_TELNET_COMMAND;
      break;
    // Text collected so far is not flushed, so the beep can reach the sink before the text that
    // preceded it.
    case bell:
      sink_.system_beep();
      break;
    default:  // ';'
      flush_text();
      state_ = STATE_AFTER_SEMICOLON;
      break;
  }
  return stop + 1;
}

// Only a semicolon and a carriage return are special here; telnet and bell bytes are kept as
// payload. Dropped carriage returns do not count towards the length limit.
const unsigned char *brel_stream_parser::consume_payload(const unsigned char *p, const unsigned char *end) {
  while (p < end) {
    // The search takes three wanted bytes and only two are needed, so one is given twice.
    const unsigned char *stop = find_first_of(p, end, ';', carriage_return, carriage_return);
    int room = max_payload_length - payload_length_;
    int run = (int)(stop - p);
    if (run > room) {
      // The byte after a full payload makes it too long: the payload is thrown
      // away and what follows is read as display text.
      if (warnings_enabled())
        debug_print("Warning in brel_mw::process_socket_data(), tagged data was too long, discarding.\n");
      payload_length_ = 0;
      payload_[0] = 0;
      end_length_ = 0;
      end_name_[0] = 0;
      state_ = STATE_TEXT;
      // With room for 3 and a run of 5, four bytes are skipped and the fifth becomes display text.
      // The start name is kept, so the end tag that follows can still match it.
      return p + room + 1;
    }
    memcpy(payload_ + payload_length_, p, run);
    payload_length_ += run;
    if (stop == end) return end;
    if (*stop == ';') {
      payload_[payload_length_] = 0;
      sink_.process_tagged_data(start_name_, payload_, payload_length_);
      // Set after the dispatch: a handler that prints a client message must not
      // turn the end tag that follows into display text.
      state_ = STATE_AFTER_SEMICOLON;
      return stop + 1;
    }
    p = stop + 1;  // a carriage return is dropped
  }
  return p;
}

void brel_stream_parser::step(unsigned char byte) {
  switch (state_) {
    case STATE_TELNET_COMMAND:
      // The range 0xFB to 0xFE covers the four telnet commands that carry an option byte. After
      // any other command the parser returns to text at once, so a doubled 0xFF yields no text.
      if (byte >= telnet_will && byte <= telnet_dont) {
        telnet_command_ = byte;
        state_ = STATE_TELNET_OPTION;
      } else {
        state_ = STATE_TEXT;
      }
      break;
    case STATE_TELNET_OPTION:
      telnet_option(byte);
      break;
    case STATE_AFTER_SEMICOLON:
      after_semicolon(byte);
      break;
    case STATE_START_NAME:
      if (byte == ';') {
        start_name_[start_length_] = 0;
        payload_length_ = 0;
        state_ = STATE_PAYLOAD;
      } else {
        append_to_name(start_name_, start_length_, byte, "sks");
      }
      break;
    case STATE_END_NAME:
      if (byte == ';') {
        end_tag_complete();
      } else {
        append_to_name(end_name_, end_length_, byte, "ske");
      }
      break;
    case STATE_TAG_ONLY_NAME:
      if (byte == ';') {
        start_name_[start_length_] = 0;
        sink_.process_tag_only_data(start_name_);
        // Tag-only data has no end tag; a name left here would make the next start tag look like a
        // double one.
        start_length_ = 0;
        start_name_[0] = 0;
        state_ = STATE_TEXT;
      } else {
        append_to_name(start_name_, start_length_, byte, "skt");
      }
      break;
    default:
      // Text and payload runs are consumed in bulk; nothing else reaches here.
      break;
  }
}

// Decides what a semicolon meant by the byte after it. A doubled one is a literal semicolon:
// "a;;b" reaches the sink as "a" and then ";b", because the first semicolon flushed the text
// before it.
void brel_stream_parser::after_semicolon(unsigned char byte) {
  switch (byte) {
    case ';':
      append_text(&byte, 1);
      state_ = STATE_TEXT;
      break;
    case 't':
    case 's':
      if (start_length_ > 0 && warnings_enabled())
        debug_print("Warning in brel_mw::process_socket_data(), double start tags?  Previous was '%s'.\n",
                    start_name_);
      start_length_ = end_length_ = 0;
      start_name_[0] = end_name_[0] = 0;
      state_ = byte == 't' ? STATE_TAG_ONLY_NAME : STATE_START_NAME;
      break;
    case 'e':
      if (warnings_enabled()) {
        if (end_length_ > 0)
          debug_print("Warning in brel_mw::process_socket_data(), double end tags?  Previous was '%s'.\n",
                      end_name_);
        if (start_length_ == 0)
          debug_print("Warning in brel_mw::process_socket_data(), end tag '%s' without start tag.\n", end_name_);
      }
      end_length_ = 0;
      end_name_[0] = 0;
      state_ = STATE_END_NAME;
      break;
    // Not a tag after all, so the semicolon that was held back is put into the text together with
    // this byte.
    default: {
      log_stray_semicolon();
      unsigned char pair[2] = {';', byte};
      append_text(pair, 2);
      state_ = STATE_TEXT;
      break;
    }
  }
}

// Only the echo option has an effect, and only with DO or DONT; other options are swallowed
// without a trace in the text.
void brel_stream_parser::telnet_option(unsigned char byte) {
  state_ = STATE_TEXT;
  if (byte != telnet_option_echo) return;
  flush_text();
  if (telnet_command_ == telnet_dont) {
    sink_.route_display_text("\n", 1);
    sink_.set_masked();
  } else if (telnet_command_ == telnet_do) {
    sink_.set_unmasked();
  }
}

void brel_stream_parser::append_to_name(char *name, int &length, unsigned char byte, const char *kind) {
  name[length++] = (char)byte;
  name[length] = 0;
  // A name of exactly max_name_length characters is accepted. One more abandons the tag, and the
  // rest of the name is then read as display text.
  if (length <= max_name_length) return;
  if (warnings_enabled())
    debug_print("Warning in brel_mw::process_socket_data(), %s tag '%s' too long?\n", kind, name);
  length = 0;
  name[0] = 0;
  state_ = STATE_TEXT;
}

void brel_stream_parser::end_tag_complete() {
  end_name_[end_length_] = 0;
  // A mismatch is only logged; the tag is closed either way, as its payload was already delivered
  // when the payload ended.
  if (strcmp(end_name_, start_name_) != 0 && warnings_enabled())
    debug_print("Warning brel_mw::process_socket_data(), ske tag '%s' does not match sks tag '%s'.\n", end_name_,
                start_name_);
  start_length_ = end_length_ = 0;
  start_name_[0] = end_name_[0] = 0;
  state_ = STATE_TEXT;
}

// Copies in portions and flushes whenever the piece is full, so text of any length passes through
// the fixed piece, and there is room for at least one byte on return.
void brel_stream_parser::append_text(const unsigned char *text, int length) {
  while (length > 0) {
    int take = piece_size - piece_length_;
    if (take > length) take = length;
    memcpy(piece_ + piece_length_, text, take);
    piece_length_ += take;
    text += take;
    length -= take;
    if (piece_length_ == piece_size) flush_text();
  }
}

void brel_stream_parser::flush_text() {
  if (piece_length_ == 0) return;
  piece_[piece_length_] = 0;
  int length = piece_length_;
  // Cleared before the sink runs, so the piece already counts as sent if the sink calls back into
  // the parser.
  piece_length_ = 0;
  sink_.route_display_text(piece_, length);
}

void brel_stream_parser::log_stray_semicolon() {
  if (!warnings_enabled()) return;
  debug_print("Warning in brel_mw::process_socket_data(), semicolon found?\n");
  char text[text_buffer::capacity + 1];
  // Longer chunks are logged only up to the capacity, which leaves the last byte of text for the
  // terminating zero.
  int length = chunk_length_ < text_buffer::capacity ? chunk_length_ : text_buffer::capacity;
  if (length > 0) memcpy(text, chunk_, length);
  text[length] = 0;
  debug_print("Current string data ->%s<-\n", text);
}
