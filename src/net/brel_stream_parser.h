// Splits the byte stream from the game server into display text, tagged records
// and telnet commands. The state survives from chunk to chunk, so a record or a
// telnet command may be split anywhere; collected display text is handed on at
// the latest at the end of each chunk.
#pragma once

// Everything the parser produces goes through this interface; the main window
// implements it, tests record it.
class brel_stream_sink {
 public:
  virtual ~brel_stream_sink() = default;

  // Called before the first byte of a chunk: clear the received_text flag of
  // every display (the main scrollback and the channel window's displays).
  virtual void begin_chunk() = 0;
  // Called after the chunk's last text piece: redraw each display whose
  // received_text flag is now set, once.
  virtual void end_chunk() = 0;

  // One piece of display text, at most 2560 bytes, with escapes still in it.
  // text[length] is 0, but the piece itself may hold zero bytes.
  virtual void route_display_text(const char *text, int length) = 0;
  // A complete ";s" record, handed on at the payload's closing ";". The payload
  // is zero-terminated; length counts its bytes.
  virtual void process_tagged_data(const char *tag, const char *payload, int length) = 0;
  // A ";t" record. By default the same as a tagged record with an empty payload.
  virtual void process_tag_only_data(const char *tag) { process_tagged_data(tag, "", 0); }

  // Telnet DONT ECHO: the input line hides what is typed (password mode).
  virtual void set_masked() = 0;
  // Telnet DO ECHO: the input line shows what is typed again.
  virtual void set_unmasked() = 0;
  // The bell byte 0x07: the system's alert sound.
  virtual void system_beep() = 0;
};

class brel_stream_parser {
 public:
  static constexpr int max_name_length = 63;
  static constexpr int max_payload_length = 14999;
  static constexpr int piece_size = 2560;

  explicit brel_stream_parser(brel_stream_sink &sink);

  // Parses one received chunk of n bytes.
  void process_socket_data(const unsigned char *data, int n);

  // A new connection: back to plain text, any record in progress forgotten.
  void reset_connection_state();
  // A client message was printed into the main scrollback: back to plain text
  // with both tag names cleared.
  void reset_for_client_message();

 private:
  enum parser_state {
    STATE_TEXT = 1,
    STATE_TELNET_COMMAND = 10,
    STATE_TELNET_OPTION = 11,
    STATE_AFTER_SEMICOLON = 20,
    STATE_START_NAME = 21,
    STATE_END_NAME = 22,
    STATE_PAYLOAD = 23,
    STATE_TAG_ONLY_NAME = 30,
  };

  const unsigned char *consume_text(const unsigned char *p, const unsigned char *end);
  const unsigned char *consume_payload(const unsigned char *p, const unsigned char *end);
  void step(unsigned char byte);
  void after_semicolon(unsigned char byte);
  void telnet_option(unsigned char byte);
  // Appends one byte to a name; a name that grows too long is logged as a
  // "kind" tag and dropped, and the parser goes back to plain text.
  void append_to_name(char *name, int &length, unsigned char byte, const char *kind);
  void end_tag_complete();

  void append_text(const unsigned char *text, int length);
  void flush_text();
  void log_stray_semicolon();

  brel_stream_sink &sink_;
  parser_state state_ = STATE_TEXT;
  unsigned char telnet_command_ = 0;

  // One spare byte beyond the limit so an over-long name can be logged whole.
  char start_name_[max_name_length + 2] = {};
  int start_length_ = 0;
  char end_name_[max_name_length + 2] = {};
  int end_length_ = 0;
  char payload_[max_payload_length + 1] = {};
  int payload_length_ = 0;

  char piece_[piece_size + 1] = {};
  int piece_length_ = 0;

  // The chunk being parsed, for the stray-semicolon log.
  const unsigned char *chunk_ = nullptr;
  int chunk_length_ = 0;
};
