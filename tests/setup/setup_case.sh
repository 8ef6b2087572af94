#!/usr/bin/env bash
# setup_case.sh <case> <setup.exe> <LumoraInst.exe> <window_probe.exe> <screenshot folder>
#
# Runs the cross-built setup launcher once under Wine, inside a session of
# its own (scripts/windows/session.sh: a fresh copy of the prepared prefix on
# a display of its own), with the registry of <case>, and checks what it did: which command line the
# installer's stand-in received, or that the message box "not installed"
# appeared (its caption, text and one OK button, found, photographed and
# pressed) and no installer was started. The launcher has to end with exit
# code 0 in every case.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/windows/wine_session.sh"

case_name="$1"
programs=("$2" "$3" "$4")
screenshots="$5"

[ -n "${WINEPREFIX:-}" ] && [ -n "${WINE_LOG:-}" ] || fail "run it in a Wine session (scripts/windows/session.sh)"
for program in "${programs[@]}"; do
  [ -f "$program" ] || fail "$program is missing: scripts/build-windows.sh builds it"
done

editor_key='HKLM\SOFTWARE\IBM\HomePage Builder\8.0'
caption='Lumora Plug-in Setup'
not_installed='ホームページ・ビルダー V8がインストールされていません'

# A folder name of <n> characters.
long_folder() {
  local n="$1"
  printf 'C:\\%s' "$(head -c $((n - 3)) /dev/zero | tr '\0' 'x')"
}

# What the case puts into the registry (reg add arguments after the key; /reg:32
# is HomePage Builder's own view, the 32-bit one) and what it expects: the
# installer's argument, or the message box when it is empty.
registry=()
expected_argument=""
case "$case_name" in
  top_folder)
    registry=(/v Top /d 'C:\HPB8' /reg:32)
    expected_argument='TARGETDIR="C:\HPB8\plugins\Lumora"'
    ;;
  trailing_backslash)
    registry=(/v Top /d 'C:\HPB8\' /reg:32)
    expected_argument='TARGETDIR="C:\HPB8\\plugins\Lumora"'
    ;;
  folder_with_spaces_and_japanese)
    registry=(/v Top /d 'C:\Program Files (x86)\IBM\ホームページ・ビルダー8' /reg:32)
    expected_argument='TARGETDIR="C:\Program Files (x86)\IBM\ホームページ・ビルダー8\plugins\Lumora"'
    ;;
  longest_folder_that_fits)
    # 484 characters: the argument takes its 1024-byte buffer to the last
    # character before the terminator.
    folder="$(long_folder 484)"
    registry=(/v Top /d "$folder" /reg:32)
    expected_argument="TARGETDIR=\"$folder\\plugins\\Lumora\""
    ;;
  folder_too_long_for_argument)
    # 485 characters: read whole, but the argument would not fit.
    registry=(/v Top /d "$(long_folder 485)" /reg:32)
    ;;
  value_longer_than_buffer)
    # 1,100 characters: more than the 1024-byte buffer it is read into.
    registry=(/v Top /d "$(long_folder 1100)" /reg:32)
    ;;
  no_key) ;;
  no_top_value)
    registry=(/v Other /d 'C:\HPB8' /reg:32)
    ;;
  key_only_in_64_bit_view)
    # A 64-bit program's key is not HomePage Builder's.
    registry=(/v Top /d 'C:\HPB8' /reg:64)
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac

prefix="$WINEPREFIX"
work="$(dirname "$WINE_LOG")"

# The launcher and the installer's stand-in in one folder, started from it,
# as from the plug-in's CD.
folder="$prefix/drive_c/Lumora"
mkdir -p "$folder"
cp "${programs[@]}" "$folder/"
record="$folder/LumoraInst.cmdline"

if [ ${#registry[@]} -gt 0 ]; then
  wine_logged 60 wine reg add "$editor_key" "${registry[@]}" /f || fail "reg add ${registry[*]} failed"
fi

exit_file="$work/setup.exit"
(
  cd "$folder"
  code=0
  wine_logged 60 wine setup.exe || code=$?
  echo "$code" >"$exit_file"
) &
setup_job=$!

if [ -z "$expected_argument" ]; then
  report="$folder/windows.txt"
  (cd "$folder" && wine_logged 60 wine window_probe.exe 'C:\Lumora\windows.txt' 45 "$caption") ||
    fail "the message box \"$caption\" did not appear; windows seen: $(cat "$report" 2>/dev/null)"
  # The message box, its text and its one button; the launcher's own window
  # stays hidden.
  grep -qxF "top	#32770	$caption	visible" "$report" || fail "no dialog captioned \"$caption\": $(cat "$report")"
  grep -qF "child	Static	$not_installed	" "$report" ||
    fail "the message box does not say \"$not_installed\": $(cat "$report")"
  buttons="$(grep -cF "child	Button	" "$report" || true)"
  [ "$buttons" = 1 ] || fail "the message box has $buttons buttons, not only OK: $(cat "$report")"
  grep -qF "child	Button	OK	" "$report" || fail "the message box's button is not OK: $(cat "$report")"
  grep -qxF "top	SETUP	Setup	hidden" "$report" || fail "the launcher's own window is not there hidden: $(cat "$report")"

  # The same window as the X server has it: photographed, then its button
  # clicked at the place Windows gives for it.
  window=""
  for _ in $(seq 50); do
    window="$(xdotool search --name "^$caption\$" 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || fail "the X server has no window named \"$caption\""
  sleep 0.5 # let it finish painting
  mkdir -p "$screenshots"
  shot="$screenshots/setup-$case_name.png"
  timeout 20 import -window "$window" "$shot" || fail "could not take a screenshot of the message box"
  read -r _ _ _ left top right bottom < <(grep -F "child	Button	" "$report" | tr '\t' ' ')
  timeout 10 xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1 ||
    fail "could not click the OK button"
fi

for _ in $(seq 700); do
  [ -f "$exit_file" ] && break
  sleep 0.1
done
[ -f "$exit_file" ] || fail "setup.exe did not end within 70 s"
wait "$setup_job" || true
code="$(cat "$exit_file")"
[ "$code" = 0 ] || fail "setup.exe ended with exit code $code, not 0"

# Everything the launcher started has ended, so the record is complete or
# will never come.
wait_for_wineserver

if [ -n "$expected_argument" ]; then
  [ -f "$record" ] || fail "the installer was not started"
  line="$(cat "$record")"
  # The program part of the command line, quoted or not, then the one argument.
  case "$line" in
    \"*) arguments="${line#\"*\" }" ;;
    *) arguments="${line#* }" ;;
  esac
  [ "$arguments" = "$expected_argument" ] ||
    fail "the installer was started with [$arguments] instead of [$expected_argument] (whole command line: [$line])"
  echo "the installer received: $arguments"
else
  [ ! -e "$record" ] || fail "an installer was started: $(cat "$record")"
  echo "the message box appeared (screenshot: $shot); no installer was started"
fi
