#include "net/connect_failure.h"

#include <openssl/x509_vfy.h>

#include "net/brel_network_socket.h"

namespace {

std::string duration_text(int milliseconds) {
  if (milliseconds % 1000 != 0) return std::to_string(milliseconds) + " milliseconds";
  const int seconds = milliseconds / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

std::string cause_text(const connect_failure &failure) {
  if (failure.stage == connect_stage::lookup) return "the name could not be looked up";
  if (failure.certificate_error != 0)
    return "the server's certificate was refused (" + certificate_refusal_reason(failure.certificate_error) + ")";
  if (failure.timed_out)
    return failure.stage == connect_stage::handshake
               ? "the secure handshake did not finish within " + duration_text(failure.limit_ms)
               : "no answer within " + duration_text(failure.limit_ms);
  if (failure.socket_error == SOCKERR_REFUSED) return "the connection was refused";
  if (failure.stage == connect_stage::handshake) return "the secure handshake failed";
  return socket_error_text(failure.socket_error);
}

}  // namespace

std::string certificate_refusal_reason(long certificate_error) {
  switch (certificate_error) {
    case X509_V_ERR_CERT_HAS_EXPIRED: return "expired";
    case X509_V_ERR_CERT_NOT_YET_VALID: return "not yet valid";
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH: return "name does not match";
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return "self-signed";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE: return "unknown issuer";
    default: return X509_verify_cert_error_string(certificate_error);
  }
}

std::string connect_failure_line(const std::string &host, int port, const connect_failure &failure) {
  return "Tried " + host + " port " + std::to_string(port) + ": " + cause_text(failure) + ".";
}
