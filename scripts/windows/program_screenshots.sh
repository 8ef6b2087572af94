#!/usr/bin/env bash
# program_screenshots.sh <program folder> <wine prefix> <screenshot folder>
# Starts the Windows program under Wine from a copy of its program folder,
# with a sample shop profile, on the current (virtual) display: saves the
# launcher, then opens the basic settings from it with a click and saves the
# screen with that dialog filled in from the profile. Fails when a window does
# not appear.
set -euo pipefail
program="$(realpath "$1")"
prefix="$(realpath "$2")"
shots="$(realpath -m "$3")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

demo="$(mktemp -d)"
pid=""
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$demo"' EXIT
cp -r "$program/." "$demo/"
rm -f "$demo/vitrine.ini" "$demo/product.dat" "$demo/plugin.log"
# A configured shop that has switched the start-up guide off, so that the
# launcher opens at once.
printf '[Tessera]\r\nAccount=0\r\nUserID=12345\r\n[Splash]\r\nStartup=0\r\n' >"$demo/vitrine.ini"
(cd "$demo" && exec bash "$here/wine_run.sh" "$prefix" ./vitrine.exe) </dev/null >/dev/null 2>&1 &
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
