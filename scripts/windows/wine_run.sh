#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's own prefix:
#   wine_run.sh <prefix folder> <program.exe> [arguments...]
# The build uses it for every Windows program it runs (test discovery, the
# tests themselves), so plain `ctest` works as well as scripts/test.sh.
#
# The prefix is made on first use. The Wine server is started here, detached
# and with its output sent to /dev/null: a server started by wine itself
# would inherit the caller's pipes and keep a test run waiting for ever.
set -euo pipefail
prefix="$1"
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers: the programs need neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ ! -f "$prefix/.vitrine-ready" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    if [ ! -f "$prefix/.vitrine-ready" ]; then
      # wineboot wants a display of its own for nothing; keep it off any.
      DISPLAY= wineboot -i </dev/null >/dev/null 2>&1 || true
      DISPLAY= wineserver -w </dev/null >/dev/null 2>&1 || true
      # Japanese text in dialogs: the dialog fonts of a Japanese Windows are
      # drawn with IPA P Gothic.
      reg="$prefix/fonts.reg"
      iconv -f UTF-8 -t UTF-16 "$here/japanese_fonts.reg" >"$reg"
      DISPLAY= wine regedit /S "$reg" </dev/null >/dev/null 2>&1
      DISPLAY= wineserver -w </dev/null >/dev/null 2>&1 || true
      touch "$prefix/.vitrine-ready"
    fi
  ) 9>"$prefix.lock"
fi

wineserver -p </dev/null >/dev/null 2>&1 || true
exec wine "$@"
