#!/usr/bin/env bash
# Runs a test binary as an unprivileged user when started as root, for tests
# that need permissions to hold (the superuser may write any read-only file,
# and such tests skip themselves under it). Without root it runs the binary as
# it is. Fails when the filter selects no test or a test skips, so that a
# permission test can never pass by not running.
#   run_unprivileged.sh <test binary> <gtest arguments...>
set -euo pipefail
bin="$1"
shift
if [ "$(id -u)" -ne 0 ]; then
  out="$("$bin" "$@" 2>&1)" || { printf '%s\n' "$out"; exit 1; }
else
  # A copy in a folder of its own that the unprivileged user can reach,
  # wherever the build lies.
  dir="$(mktemp -d)"
  trap 'rm -rf "$dir"' EXIT
  cp "$bin" "$dir/test"
  mkdir "$dir/tmp"
  chmod 755 "$dir" "$dir/test"
  chmod 1777 "$dir/tmp"
  out="$(cd "$dir" && TMPDIR="$dir/tmp" setpriv --reuid=65534 --regid=65534 --clear-groups ./test "$@" 2>&1)" \
    || { printf '%s\n' "$out"; exit 1; }
fi
printf '%s\n' "$out"
if ! grep -qE '^\[  PASSED  \] [1-9]' <<<"$out" || grep -q '^\[  SKIPPED \]' <<<"$out"; then
  echo "no test ran, or a test skipped" >&2
  exit 1
fi
