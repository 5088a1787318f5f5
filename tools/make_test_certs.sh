#!/usr/bin/env bash
# make_test_certs.sh DIR - makes throw-away certificates for tests in DIR:
#   ca.pem / ca.key                 a test certificate authority
#   server.pem / server.key         signed by the CA, for localhost and 127.0.0.1
#   wronghost.pem / wronghost.key   signed by the CA, for wrong.invalid only
#   expired.pem / expired.key       signed by the CA, for localhost and 127.0.0.1, expired
#   selfsigned.pem / selfsigned.key self-signed, for localhost and 127.0.0.1
# Nothing here is secret; the keys live only as long as the test's directory.
set -euo pipefail
dir="${1:?usage: make_test_certs.sh DIR}"
mkdir -p "$dir"
cd "$dir"
quiet() { "$@" >/dev/null 2>&1 || { echo "make_test_certs.sh: failed: $*" >&2; exit 1; }; }

quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 \
  -subj "/CN=Skiff Test CA" -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"

# issue NAME SUBJECT_ALT_NAMES DAYS - a key and a CA-signed certificate.
issue() {
  local name="$1" names="$2" days="$3"
  quiet openssl req -newkey rsa:2048 -nodes -keyout "$name.key" -out "$name.csr" -subj "/CN=$name"
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$names" > "$name.ext"
  quiet openssl x509 -req -in "$name.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days "$days" \
    -extfile "$name.ext" -out "$name.pem"
  rm -f "$name.csr" "$name.ext"
}

issue server "DNS:localhost,IP:127.0.0.1" 30
issue wronghost "DNS:wrong.invalid" 30
# A negative validity ends before it begins: the certificate is already expired.
issue expired "DNS:localhost,IP:127.0.0.1" -1
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout selfsigned.key -out selfsigned.pem -days 30 \
  -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost,IP:127.0.0.1"
rm -f ca.srl
