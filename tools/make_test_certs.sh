#!/usr/bin/env bash
# make_test_certs.sh DIR - makes throw-away certificates for tests in DIR:
#   ca.pem / ca.key                 a test certificate authority
#   server.pem / server.key         signed by the CA, for localhost and 127.0.0.1
#   wronghost.pem / wronghost.key   signed by the CA, for wrong.invalid only
#   expired.pem / expired.key       signed by the CA, for localhost and 127.0.0.1, expired
#   selfsigned.pem / selfsigned.key self-signed, for localhost and 127.0.0.1
#   notyetvalid.pem / .key          signed by the CA, for localhost and 127.0.0.1, valid from 10 days on
#   unknownissuer.pem / .key        signed by another CA that nobody trusts, for localhost and 127.0.0.1
# notyetvalid.pem is made last: a directory holding it holds the whole set.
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

# Another authority, whose certificate is not handed to anybody.
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout other-ca.key -out other-ca.pem -days 30 \
  -subj "/CN=Skiff Other CA" -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
quiet openssl req -newkey rsa:2048 -nodes -keyout unknownissuer.key -out unknownissuer.csr -subj "/CN=unknownissuer"
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > unknownissuer.ext
quiet openssl x509 -req -in unknownissuer.csr -CA other-ca.pem -CAkey other-ca.key -CAcreateserial -days 30 \
  -extfile unknownissuer.ext -out unknownissuer.pem
rm -f unknownissuer.csr unknownissuer.ext other-ca.key other-ca.pem other-ca.srl

# A validity that starts in the future needs the ca command's explicit dates.
mkdir -p ca-db
touch ca-db/index.txt
echo 1000 > ca-db/serial
printf '[ca]\ndefault_ca = test_ca\n[test_ca]\ndatabase = ca-db/index.txt\nserial = ca-db/serial\nnew_certs_dir = ca-db\ndefault_md = sha256\npolicy = any\nunique_subject = no\n[any]\ncommonName = supplied\n' > ca-db/ca.cnf
quiet openssl req -newkey rsa:2048 -nodes -keyout notyetvalid.key -out notyetvalid.csr -subj "/CN=notyetvalid"
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > notyetvalid.ext
quiet openssl ca -batch -config ca-db/ca.cnf -cert ca.pem -keyfile ca.key -in notyetvalid.csr -notext \
  -startdate "$(date -u -d '+10 days' +%Y%m%d%H%M%SZ)" -enddate "$(date -u -d '+40 days' +%Y%m%d%H%M%SZ)" \
  -extfile notyetvalid.ext -out notyetvalid.pem.part
rm -rf ca-db notyetvalid.csr notyetvalid.ext ca.srl
mv notyetvalid.pem.part notyetvalid.pem
