// What an HTTP message engine tells its owner about a response. Every call but
// connection_done returns non-zero to go on and 0 to refuse, which puts the
// engine into its error state.
#pragma once

class brel_http_data_processor_oline;

class brel_http_callbacks {
 public:
  virtual ~brel_http_callbacks() = default;
  // The response asked for the connection to end after this message.
  virtual void callback_connection_done() = 0;
  // Status line and headers are in; the response fields can be read.
  virtual int callback_message_received(const brel_http_data_processor_oline &processor) = 0;
  virtual int callback_message_complete() = 0;
  virtual int callback_content_data_received(const char *data, int length) = 0;
  // Only for requests that carry a body; returns a byte count or -1.
  virtual int callback_content_body_get_tx_data(char *buffer, int size) = 0;
};
