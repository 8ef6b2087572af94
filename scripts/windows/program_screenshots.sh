#!/usr/bin/env bash
# program_screenshots.sh <program folder> <screenshot folder>
# Run in a Wine session (session.sh). Starts the Windows program under Wine
# from a copy of its program folder, with a sample shop profile: saves the
# launcher, then opens the basic settings from it with a click and saves the
# screen with that dialog filled in from the profile. Fails when a window does
# not appear.
set -euo pipefail
program="$(realpath "$1")"
shots="$(realpath -m "$2")"
[ -n "${WINEPREFIX:-}" ] || { echo "program_screenshots: run it in a Wine session (session.sh)" >&2; exit 1; }

demo="$(mktemp -d)"
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$demo"' EXIT
cp -r "$program/." "$demo/"
rm -f "$demo/vitrine.ini" "$demo/product.dat" "$demo/plugin.log"
# A configured shop that has switched the start-up guide off, so that the
# launcher opens at once.
printf '[Tessera]\r\nAccount=0\r\nUserID=12345\r\n[Splash]\r\nStartup=0\r\n' >"$demo/vitrine.ini"
(cd "$demo" && exec wine ./vitrine.exe) </dev/null >>"$WINE_LOG" 2>&1 &
pid=$!

wait_for_window() { # <name>: prints the X window of that name
  local window=""
  for _ in $(seq 100); do
    window="$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "program_screenshots: the window \"$1\" did not appear" >&2; return 1; }
  echo "$window"
}

mkdir -p "$shots"
launcher="$(wait_for_window "ルモラ")"
sleep 1
import -window "$launcher" "$shots/launcher.png"
# 基本設定, the fourth button.
xdotool mousemove --window "$launcher" 74 140 click 1
sleep 3
import -window root "$shots/settings-dialog.png"
echo "screenshots of the Windows program: $shots/launcher.png, $shots/settings-dialog.png"
