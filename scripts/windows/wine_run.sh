#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's own prefix:
#   wine_run.sh <prefix folder> <program.exe> [arguments...]
# The cross build runs every Windows program this way (test discovery, the
# tests themselves), so that plain `ctest` works as well as the scripts.
#
# The prefix is made on first use, as the setup launcher's tests make theirs
# (tests/setup/prepare_prefix.sh), with the dialog fonts of a Japanese system.
# The Wine server is started here, detached, and so are the helper programs
# Wine starts with it, all with their output sent to /dev/null: started from
# inside a test they would inherit its pipes and keep the runner waiting.
#
# Wine's own error lines stay on, and a program that fails is followed by its
# exit status: when Wine cannot start a program (a library that does not
# load, say) the program prints nothing, and these are all that tells why.
set -euo pipefail
prefix="$1"
shift
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export WINEPREFIX="$prefix"
export WINEDEBUG=-all,err+all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# One caller at a time makes the prefix and starts the server, so that no
# other one's program starts Wine's helpers meanwhile. What outlives the lock
# (the server, the helpers) must not inherit its descriptor.
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.vitrine-ready" ]; then
    bash "$root/tests/setup/prepare_prefix.sh" "$prefix" </dev/null >/dev/null 2>&1 9>&-
    iconv -f UTF-8 -t UTF-16 "$root/scripts/windows/japanese_fonts.reg" >"$prefix/japanese_fonts.reg"
    wine regedit /S "$prefix/japanese_fonts.reg" </dev/null >/dev/null 2>&1 9>&-
    wineserver -w </dev/null >/dev/null 2>&1 9>&-
    touch "$prefix/.vitrine-ready"
  fi
  if wineserver -p </dev/null >/dev/null 2>&1 9>&-; then
    wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix.lock"
# Run as a child, not exec'd, to see its exit status; it must not outlive
# this script when a test runner kills it on a timeout.
status=0
setpriv --pdeathsig KILL wine "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "wine_run.sh: $(basename "$1") ended with exit status $status under Wine" >&2
fi
exit "$status"
