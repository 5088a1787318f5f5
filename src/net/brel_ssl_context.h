// The one process-wide TLS client context. It is made at start-up, before any
// thread runs, and only read afterwards.
#pragma once

struct ssl_ctx_st;

// Sets up the context: error texts, library, version-flexible method with TLS
// 1.2 as the lowest version, the cipher list, and server verification against the system's
// trust store plus the extra anchor of game_server_ca_file(). 1 on success, 0 on
// failure (logged). Calling it again replaces the context.
int init_ssl();
// The context, or null before init_ssl succeeded.
ssl_ctx_st *brel_ssl_context();
// Frees the context (process end, tests).
void shutdown_ssl();

// The cipher list of the context and of every connection.
extern const char *const brel_ssl_cipher_list;

// Logs the library's oldest queued error as "<text> - err code <kind>." (note
// category) and empties the error queue.
void report_ssl_error(int error_kind);
