# Sourced by the scripts that run the cross build's Windows programs under
# Wine. Every prefix is a copy of one prepared prefix (prepare_prefix.sh),
# made once per build folder, so that Wine's first start (some seconds) is
# paid once.
#
#   start_wine_session <prepared prefix> <work folder> [--window-manager]
#       gives the calling script a session of its own: a fresh copy of the
#       prepared prefix (so a Wine server of its own), a virtual display of
#       its own and, when asked, a window manager on it. WINEPREFIX, DISPLAY
#       and WINE_LOG (Wine's output, in the work folder) are exported; the
#       prefix copy, the server, the display and everything on it go when the
#       script exits. Tests that open windows run this way, side by side.
#   start_shared_wine_server <prepared prefix> / stop_shared_wine_server
#       the one prefix and server that the tests without windows share, and
#       the build's listing of the tests (see wine_run.sh).
#   wine_logged <seconds> <command...>
#       runs a Wine command with its output in WINE_LOG, bounded in time.
#
# Every Wine command of a session sends its output to the log, never to the
# caller's own: wineserver and the helper processes Wine starts keep the
# descriptors they inherit open after the command ends, and a test runner
# waiting for a pipe to close would hang.

windows_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=wine_env.sh
source "$windows_scripts/wine_env.sh"

skip() {
  echo "SKIPPED: $*"
  exit 77
}

fail() {
  echo "FAILED: $*" >&2
  # session.sh shows the log itself when its command fails.
  if [ -n "${WINE_LOG:-}" ] && [ -s "$WINE_LOG" ] && [ "${WINE_SESSION_SHOWS_LOG:-0}" != 1 ]; then
    echo "--- Wine's output ($WINE_LOG):" >&2
    tail -n 40 "$WINE_LOG" >&2
  fi
  exit 1
}

# A missing tool skips the test (exit code 77) rather than failing it.
require_wine() {
  command -v wine >/dev/null && command -v wineserver >/dev/null ||
    skip "Wine is not installed (scripts/install-deps.sh installs it)"
  command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/install-deps.sh installs it)"
}

# ensure_prepared_prefix <prefix>: makes the prepared prefix unless it is
# there; one caller at a time, the others wait for it. What outlives the lock
# (Wine's server and helpers) must not inherit its descriptor.
ensure_prepared_prefix() {
  local prefix="$1"
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    [ -f "$prefix/.vitrine-ready" ] && exit 0
    bash "$windows_scripts/prepare_prefix.sh" "$prefix" </dev/null >/dev/null 9>&-
  ) 9>"$prefix.lock"
}

# copy_prefix <prepared prefix> <copy>: Wine's own programs and libraries
# (system32, syswow64) hard-linked, which is quick and which Wine only reads;
# everything else copied (the registry, win.ini, the users' folders), so that
# nothing a session writes reaches the prepared prefix.
copy_prefix() {
  local prepared="$1" copy="$2" libraries=(drive_c/windows/system32 drive_c/windows/syswow64)
  local folder excluded=()
  rm -rf "$copy"
  mkdir -p "$copy"
  for folder in "${libraries[@]}"; do
    excluded+=(--exclude="./$folder")
  done
  tar -C "$prepared" "${excluded[@]}" -cf - . | tar -C "$copy" -xf - || return 1
  for folder in "${libraries[@]}"; do
    [ ! -d "$prepared/$folder" ] || cp -a --link "$prepared/$folder" "$copy/$(dirname "$folder")/" || return 1
  done
}

# new_session_folder <prepared prefix>: prints a new folder for a session
# beside the prepared prefix, after removing those whose owner is gone (a
# run killed midway cannot clean up after itself).
new_session_folder() {
  local sessions="$1-sessions" folder owner
  mkdir -p "$sessions"
  for folder in "$sessions"/*/; do
    [ -f "$folder/owner" ] || continue
    owner="$(cat "$folder/owner")"
    kill -0 "$owner" 2>/dev/null || rm -rf "$folder"
  done
  folder="$(mktemp -d "$sessions/XXXXXX")"
  echo "$$" >"$folder/owner"
  echo "$folder"
}

start_wine_session() {
  local prepared="$1" work="$2" manager="${3:-}"
  WINE_SESSION_PREFIX="$work/prefix"
  mkdir -p "$work"
  WINE_LOG="$work/wine.log"
  export WINE_LOG
  : >"$WINE_LOG"
  ensure_prepared_prefix "$prepared" || fail "no prepared Wine prefix"
  copy_prefix "$prepared" "$WINE_SESSION_PREFIX" || fail "could not copy the prepared Wine prefix"
  wine_environment "$WINE_SESSION_PREFIX"
  # A display of our own, even when the caller has one, so that nothing shows
  # on a developer's desktop and sessions side by side do not meet.
  # shellcheck source=../xvfb.sh
  source "$windows_scripts/../xvfb.sh"
  unset DISPLAY
  start_xvfb || fail "Xvfb did not start"
  trap stop_wine_session EXIT
  WINDOW_MANAGER_PID=""
  if [ "$manager" = --window-manager ]; then
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh installs it)"
    openbox --sm-disable </dev/null >>"$WINE_LOG" 2>&1 &
    WINDOW_MANAGER_PID=$!
    # Ready once it has taken the screen's window-manager selection.
    local _
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  fi
}

stop_wine_session() {
  WINEPREFIX="$WINE_SESSION_PREFIX" timeout 20 wineserver -k </dev/null >/dev/null 2>&1 || true
  [ -z "${WINDOW_MANAGER_PID:-}" ] || kill "$WINDOW_MANAGER_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WINE_SESSION_PREFIX"
}

# wine_logged <seconds> <command...>: runs the command with its output added
# to the session's log, for at most that long. Now and then Wine cannot lay
# out a new process's memory ("failed to map the shared user data": a
# library placed at random took the address it needs); the program never
# started, so it is started again, up to three times.
wine_logged() {
  local seconds="$1" attempt status logged
  shift
  for attempt in 1 2 3; do
    logged="$(stat -c %s "$WINE_LOG" 2>/dev/null || echo 0)"
    status=0
    timeout --kill-after=5 "$seconds" "$@" </dev/null >>"$WINE_LOG" 2>&1 || status=$?
    if [ "$status" = 0 ] ||
      ! tail -c +$((logged + 1)) "$WINE_LOG" | grep -q "failed to map the shared user data"; then
      return "$status"
    fi
    echo "wine_logged: Wine could not start $* (attempt $attempt); starting it again" >>"$WINE_LOG"
  done
  return "$status"
}

# Waits until every program of the session's prefix has ended and the server
# with them. The bound only catches a hang: a loaded two-core machine takes
# a minute to end an installer's programs.
wait_for_wineserver() {
  wine_logged 180 wineserver -w ||
    fail "the programs in the Wine prefix did not end within 180 s; still running: $(prefix_processes)"
}

# The command lines of the processes that run in this session's prefix, one
# per line, so that a hang names what hangs.
prefix_processes() {
  local pid
  # Windows programs show their Windows path as their command line.
  for pid in $(pgrep -d ' ' -f '^[A-Za-z]:\\|wineserver' || true); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      printf '\n  %s' "$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
    fi
  done
}

# The prefix the tests without windows share: a copy of the prepared one.
shared_prefix_of() {
  echo "$1-shared"
}

start_shared_wine_server() {
  SHARED_WINE_PREFIX="$(shared_prefix_of "$1")"
  WINEPREFIX="$SHARED_WINE_PREFIX" wineserver -k </dev/null >/dev/null 2>&1 || true
  # Any Windows program starts the server and Wine's helpers, detached.
  bash "$windows_scripts/wine_run.sh" "$1" cmd /c exit </dev/null >/dev/null 2>&1
}

stop_shared_wine_server() {
  [ -n "${SHARED_WINE_PREFIX:-}" ] || return 0
  WINEPREFIX="$SHARED_WINE_PREFIX" timeout 30 wineserver -k </dev/null >/dev/null 2>&1 || true
}
