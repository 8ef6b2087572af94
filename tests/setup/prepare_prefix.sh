#!/usr/bin/env bash
# prepare_prefix.sh <prefix>
#
# Makes the Wine prefix that every case of the setup launcher's tests starts
# from a copy of, so that Wine's first start (some seconds) is paid once per
# test run. Beside Wine's defaults it has:
# - crash dialogs off, so that a crashing program ends with an error code
#   instead of waiting for a click;
# - window frames drawn by Wine itself (there is no window manager on the
#   virtual display), so that screenshots show the caption;
# - a Japanese font linked behind the dialog font, as on a Japanese system.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
require_wine

prefix="$1"
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
start_wine_session "$prefix" "$prefix.log"

wine_run 120 wineboot --init || fail "wineboot could not make the prefix $prefix"
wine_run 30 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f ||
  fail "could not switch the crash dialog off"
wine_run 30 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f ||
  fail "could not set the window frames"
wine_run 30 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
  /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f || fail "could not link the Japanese font"
# The registry reaches its files when the server ends.
wait_for_wineserver
[ -f "$prefix/system.reg" ] || fail "the prefix has no registry"
echo "prepared $prefix"
