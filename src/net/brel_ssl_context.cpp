/*
 * Builds the process-wide TLS client context step by step and publishes it only when the required
 * steps have succeeded. Failures end in init_failed, which logs, frees the half-built context and
 * yields the 0 that init_ssl returns. Trouble loading certificates is logged but does not stop the
 * set-up.
 */
#include "net/brel_ssl_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include "support/debug_log.h"
#include "net/server_settings.h"

const char *const brel_ssl_cipher_list = "HIGH:@STRENGTH:!aNULL";

static SSL_CTX *process_context = nullptr;

SSL_CTX *brel_ssl_context() { return process_context; }

// Clearing the queue afterwards matters: leftover errors could be taken for the result of a later
// TLS call on this thread.
void report_ssl_error(int error_kind) {
  char text[256];
  ERR_error_string_n(ERR_get_error(), text, sizeof(text));
  debug_reportf(DEBUG_CAT_NOTE, "%s - err code %d.", text, error_kind);
  ERR_clear_error();
}

static int init_failed(SSL_CTX *context, const char *message) {
  char text[256];
  ERR_error_string_n(ERR_get_error(), text, sizeof(text));
  debug_reportf(DEBUG_CAT_RESOURCE, "%s %s", message, text);
  ERR_clear_error();
  if (context) SSL_CTX_free(context);
  return 0;
}

// The server must chain to a trusted root; the system's store always counts,
// a configured PEM file in addition.
static void set_up_verification(SSL_CTX *context) {
  // With SSL_VERIFY_PEER a client handshake fails when the server's chain does not verify. If no
  // trusted roots could be loaded below, connections are therefore refused, not accepted
  // unchecked.
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  if (SSL_CTX_set_default_verify_paths(context) != 1) {
    debug_report("Warning in init_ssl(), unable to load the system's trusted certificates.", DEBUG_CAT_WARN);
    ERR_clear_error();
  }
  const char *extra = game_server_ca_file();
  if (extra && SSL_CTX_load_verify_locations(context, extra, nullptr) != 1) {
    debug_reportf(DEBUG_CAT_ERROR, "Error in init_ssl(), unable to load trusted certificates from '%s'.", extra);
    ERR_clear_error();
  }
}

int init_ssl() {
  SSL_load_error_strings();
  SSL_library_init();
  const SSL_METHOD *method = TLS_client_method();
  if (!method) return init_failed(nullptr, "Error in init_ssl(), unable to allocate method?");
  SSL_CTX *context = SSL_CTX_new(method);
  if (!context) return init_failed(nullptr, "Error in init_ssl(), unable to allocate context?");
  SSL_CTX_set_options(context, SSL_OP_NO_SSLv2);
  if ((SSL_CTX_get_options(context) & SSL_OP_NO_SSLv2) != SSL_OP_NO_SSLv2)
    return init_failed(context, "Error in init_ssl(), unable to set SSL options to disable SSLv2.");
  // Nothing older than TLS 1.2, whatever the system's configuration allows.
  if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1)
    return init_failed(context, "Error in init_ssl(), unable to set TLS 1.2 as the lowest version.");
  // This list governs TLS 1.2 suites; OpenSSL configures those of TLS 1.3 separately.
  if (SSL_CTX_set_cipher_list(context, brel_ssl_cipher_list) != 1)
    return init_failed(context, "Error in init_ssl(), unable to set cipher suite?");
  set_up_verification(context);
  // The old context goes only now, so a failed repeat call leaves the previous one in use.
  shutdown_ssl();
  process_context = context;
  return 1;
}

// Resetting the pointer allows repeated calls. OpenSSL counts references, so connections already
// made from the context keep it alive.
void shutdown_ssl() {
  if (process_context) SSL_CTX_free(process_context);
  process_context = nullptr;
}
