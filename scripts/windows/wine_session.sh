# Sourced by the scripts that run Windows programs of the cross build:
# start_wine_server <prefix> (re)starts the prefix's Wine server on the
# current display, stop_wine_server ends it and everything running in it.
start_wine_server() {
  WINE_SESSION_PREFIX="$1"
  local run
  run="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine_run.sh"
  WINEPREFIX="$WINE_SESSION_PREFIX" wineserver -k </dev/null >/dev/null 2>&1 || true
  # Any Windows program starts the server and Wine's helpers, detached.
  bash "$run" "$WINE_SESSION_PREFIX" cmd /c exit </dev/null >/dev/null 2>&1
}

stop_wine_server() {
  [ -n "${WINE_SESSION_PREFIX:-}" ] || return 0
  WINEPREFIX="$WINE_SESSION_PREFIX" timeout 30 wineserver -k </dev/null >/dev/null 2>&1 || true
}
