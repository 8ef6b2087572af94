#!/usr/bin/env bash
# Installs what is missing, builds the native program (only that: the Windows
# build belongs to the test command) and starts Vitrine from the ready program
# folder (build/program unless VITRINE_PROGRAM_DIR names another: the
# executable and what it needs beside it; its profile, catalogue and log are
# kept there). VITRINE_BUILD_DIR and VITRINE_BUILD_TYPE are those of build.sh.
#
# Without a display it starts a copy of the program folder on a virtual
# display with a sample shop profile, saves a screenshot of the launcher,
# prints the screenshot's path and ends the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
# The folder the build put the program into, whichever way it was chosen.
program="$(sed -n 's/^VITRINE_PROGRAM_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
program="${program:-$build/program}"

if [ -n "${DISPLAY:-}" ]; then
  exec "$program/vitrine"
fi

source "$root/scripts/xvfb.sh"
start_xvfb
demo="$(mktemp -d)"
trap 'kill "${VITRINE_PID:-}" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$demo"' EXIT
cp -r "$program/." "$demo/"
rm -f "$demo/vitrine.ini" "$demo/product.dat" "$demo/plugin.log"
# A configured shop that has switched the start-up guide off, so that the
# launcher opens at once.
printf '[Tessera]\nAccount=0\nUserID=12345\n[Splash]\nStartup=0\n' >"$demo/vitrine.ini"
"$demo/vitrine" &
VITRINE_PID=$!
window=""
for _ in $(seq 50); do
  window="$(xwininfo -name "ルモラ" 2>/dev/null | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p' || true)"
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "the launcher did not appear" >&2
  exit 1
fi
sleep 0.5
mkdir -p "$build/screenshots"
shot="$build/screenshots/launcher-run.png"
import -window "$window" "$shot"
kill "$VITRINE_PID" 2>/dev/null || true
wait "$VITRINE_PID" 2>/dev/null || true
echo "No display: Vitrine ran on a virtual display; screenshot of the launcher: $shot"
