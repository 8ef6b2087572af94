#!/usr/bin/env bash
# vitrine-cli starts with the libraries every run needs and no others: the
# transport's libcurl (and the TLS, Kerberos, LDAP... libraries behind it) is
# loaded only when a command talks to the server, and no toolkit is linked.
#
#     startup_libraries_test.sh VITRINE_CLI
set -euo pipefail
cli="$1"
loaded="$(ldd "$cli")"
status=0
for unwanted in libcurl libssl libcrypto libgnutls libgssapi libldap libnghttp2 libssh libgtk libgdk libwx libX11; do
  if grep -q "$unwanted" <<<"$loaded"; then
    echo "FAILED: $cli loads $unwanted at its start:" >&2
    grep "$unwanted" <<<"$loaded" >&2
    status=1
  fi
done
# And it still starts.
"$cli" --help >/dev/null
exit "$status"
