#!/usr/bin/env bash
# session.sh [--window-manager] <prepared prefix> <command> [arguments...]
#
# Runs <command>, a program or script of the build machine, in a Wine session
# of its own (wine_session.sh): with WINEPREFIX a fresh copy of the prepared
# prefix (made first when it is not there yet), so a Wine server of its own;
# DISPLAY a virtual display of its own, with openbox on it when
# --window-manager is given; WINE_LOG a file for Wine's output. The command
# starts Windows programs with `wine`, drives them with xdotool and takes
# screenshots with import; when it ends, everything it started in the session
# goes with the prefix copy and the display. Ends with the command's exit
# status (77, a skip for CTest, when Wine or Xvfb is missing).
#
# The cross build's tests call it through vitrine_add_wine_session_test
# (cmake/VitrineTest.cmake), with the build's prepared prefix.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
manager=""
if [ "${1:-}" = --window-manager ]; then
  manager=--window-manager
  shift
fi
[ $# -ge 2 ] || { echo "usage: session.sh [--window-manager] <prepared prefix> <command> [arguments...]" >&2; exit 2; }
prepared="$(realpath -m "$1")"
shift
require_wine
work="$(new_session_folder "$prepared")"
start_wine_session "$prepared" "$work" $manager
trap 'stop_wine_session; rm -rf "$work"' EXIT
status=0
WINE_SESSION_SHOWS_LOG=1 "$@" || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ -s "$WINE_LOG" ]; then
  echo "--- Wine's output in the session (last lines):" >&2
  tail -n 40 "$WINE_LOG" >&2
fi
exit "$status"
