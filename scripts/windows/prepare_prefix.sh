#!/usr/bin/env bash
# prepare_prefix.sh <prefix>
#
# Makes the Wine prefix that every Windows program of the build runs in a copy
# of (see wine_session.sh), so that Wine's first start (some seconds) is paid
# once. Beside Wine's defaults it has:
# - crash dialogs off, so that a crashing program ends with an error code
#   instead of waiting for a click;
# - window frames drawn by Wine itself (a virtual display has no window
#   manager unless a session asks for one), so that screenshots show the
#   caption;
# - a Japanese font linked behind the dialog font and put in place of the
#   dialog fonts (japanese_fonts.reg), as on a Japanese system.
# Wine's output goes to <prefix>.log; the prefix is ready when it holds
# .vitrine-ready.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wine_session.sh"
require_wine

prefix="$(realpath -m "$1")"
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
WINE_LOG="$prefix.log"
: >"$WINE_LOG"
wine_environment "$prefix"
source "$here/../xvfb.sh"
unset DISPLAY
start_xvfb || fail "Xvfb did not start"
trap 'timeout 20 wineserver -k </dev/null >/dev/null 2>&1 || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT

wine_logged 120 wineboot --init || fail "wineboot could not make the prefix $prefix"
wine_logged 30 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f ||
  fail "could not switch the crash dialog off"
wine_logged 30 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f ||
  fail "could not set the window frames"
wine_logged 30 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
  /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f || fail "could not link the Japanese font"
iconv -f UTF-8 -t UTF-16 "$here/japanese_fonts.reg" >"$prefix/japanese_fonts.reg"
wine_logged 30 wine regedit /S "$prefix/japanese_fonts.reg" || fail "could not set the Japanese dialog fonts"
# The registry reaches its files when the server ends.
wait_for_wineserver
[ -f "$prefix/system.reg" ] || fail "the prefix has no registry"
touch "$prefix/.vitrine-ready"
echo "prepared $prefix"
