# Sourced by the Wine tests of the setup launcher. Checks that Wine and the
# cross-built programs are there (a missing tool chain skips the test with
# exit code 77), and gives each test a virtual display and a wineserver of its
# own that go when the test does.
#
# Every Wine command sends its output to the test's log file, never to the
# test's own output: wineserver and the helper processes Wine starts keep the
# descriptors they inherit open after the command ends, and a test runner
# waiting for a pipe to close would hang.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

skip() {
  echo "SKIPPED: $*"
  exit 77
}

fail() {
  echo "FAILED: $*" >&2
  if [ -n "${WINE_LOG:-}" ] && [ -s "$WINE_LOG" ]; then
    echo "--- Wine's output ($WINE_LOG):" >&2
    tail -n 40 "$WINE_LOG" >&2
  fi
  exit 1
}

require_wine() {
  command -v wine >/dev/null && command -v wineserver >/dev/null ||
    skip "Wine is not installed (scripts/install-deps.sh installs it)"
  command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
}

# require_programs <folder> <program...>: the cross build's output.
require_programs() {
  local folder="$1"; shift
  local program
  for program in "$@"; do
    [ -f "$folder/$program" ] && continue
    command -v x86_64-w64-mingw32-g++ >/dev/null ||
      skip "the mingw-w64 tool chain is not installed (scripts/install-deps.sh installs it)"
    fail "$folder/$program is missing: scripts/build-windows-setup.sh builds it (scripts/build.sh runs it)"
  done
}

# Quiet and deterministic: no debug channels, no offer to install Gecko or
# Mono, a 64-bit prefix, UTF-8 between the host and Wine.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
export LC_ALL=C.UTF-8
unset LANG LANGUAGE

# start_wine_session <prefix> <log>: a display of our own, even when the
# caller has one, so that nothing shows on a developer's desktop and tests run
# in parallel do not meet.
start_wine_session() {
  export WINEPREFIX="$1"
  WINE_LOG="$2"
  : >"$WINE_LOG"
  # shellcheck source=../../scripts/xvfb.sh
  source "$root/scripts/xvfb.sh"
  unset DISPLAY
  start_xvfb || fail "Xvfb did not start"
  trap stop_wine_session EXIT
}

stop_wine_session() {
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  kill "$XVFB_PID" 2>/dev/null || true
}

# wine_run <seconds> <command...>: runs a Wine command, output to the log,
# bounded in time; returns the command's exit code (124 when it timed out).
wine_run() {
  local seconds="$1"; shift
  timeout --kill-after=5 "$seconds" "$@" >>"$WINE_LOG" 2>&1
}

# Waits until every program of the prefix has ended and the server with them.
wait_for_wineserver() {
  wine_run 60 wineserver -w || fail "the programs in the Wine prefix did not end within 60 s"
}
