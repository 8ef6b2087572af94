#!/usr/bin/env bash
# Runs a Windows program under Wine, in a prefix made from the build's
# prepared one (prepare_prefix.sh, made here on first use):
#   wine_run.sh <prepared prefix> <program.exe> [arguments...]
# The cross build runs every Windows program this way (test listing, the
# tests themselves), so that plain `ctest` works as well as the scripts.
#
# By default the program runs in the shared prefix (<prepared prefix>-shared),
# whose Wine server stays up between programs: it is started here, detached,
# and so are the helper programs Wine starts with it, all with their output
# sent to /dev/null (started from inside a test they would inherit its pipes
# and keep the runner waiting). With VITRINE_WINE_SESSION=own (the tests that
# open windows) it runs in a session of its own instead: a prefix copy, a
# virtual display and a Wine server that go when the program ends
# (wine_session.sh), so that such tests run side by side.
#
# Wine's own error lines stay on, and a program that fails is followed by its
# exit status: when Wine cannot start a program (a library that does not
# load, say) the program prints nothing, and these are all that tells why.
set -euo pipefail
prepared="$(realpath -m "$1")"
shift
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
ensure_prepared_prefix "$prepared"
# The program's standard output is also kept in a file, to tell whether it
# printed anything.
printed="$(mktemp "${TMPDIR:-/tmp}/wine-run-out.XXXXXX")"
trap 'rm -f "$printed"' EXIT

if [ "${VITRINE_WINE_SESSION:-shared}" = own ]; then
  work="$(new_session_folder "$prepared")"
  start_wine_session "$prepared" "$work"
  # The session's own trap is replaced by one that also removes its folder.
  trap 'rm -f "$printed"; stop_wine_session; rm -rf "$work"' EXIT
else
  shared="$(shared_prefix_of "$prepared")"
  wine_environment "$shared"
  # One caller at a time makes the shared prefix and starts its server, so
  # that no other one's program starts Wine's helpers meanwhile. What
  # outlives the lock (the server, the helpers) must not inherit its
  # descriptor.
  (
    flock 9
    if [ ! -f "$shared/.vitrine-ready" ]; then
      copy_prefix "$prepared" "$shared.new" 9>&- && rm -rf "$shared" && mv "$shared.new" "$shared"
    fi
    if wineserver -p </dev/null >/dev/null 2>&1 9>&-; then
      wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
  ) 9>"$shared.lock"
fi
# Run as a child, not exec'd, to see its exit status; it must not outlive
# this script when a test runner kills it on a timeout.
run_program() {
  set +e
  setpriv --pdeathsig KILL wine "$@" | tee "$printed"
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    echo "wine_run.sh: $(basename "$1") ended with exit status $status under Wine" >&2
  fi
}
run_program "$@"
# GoogleTest flushes its "[ RUN      ]" line before each test begins, so a
# test program that failed without a byte on its standard output died before
# its test did anything. Under heavy load that happens now and then (about
# once in a few thousand starts; cause not yet found, the lines above say
# what Wine said), so such a start is made once more. A test that began and
# failed is never run again.
if [ "$status" -ne 0 ] && [ ! -s "$printed" ] && [[ "$(basename "$1")" == *_tests.exe ]]; then
  echo "wine_run.sh: $(basename "$1") printed nothing, so it never ran; starting it once more" >&2
  run_program "$@"
fi
exit "$status"
