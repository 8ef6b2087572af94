#!/usr/bin/env bash
# check_program_file.sh <windres> <objdump> <program.exe> <symbols folder> <version> <description|->
#
# Reads back what a Windows program of the program folder carries, from the
# built file itself: that it is stripped and points to its symbols kept
# beside the build; and, unless the description is "-" (a program with
# resources of its own), its manifest (common controls 6, per-monitor DPI
# awareness v2, asInvoker), the program icon in every size and the version
# information of the project's version.
set -euo pipefail
windres="$1" objdump="$2" program="$3" symbols="$4" version="$5" description="$6"
name="$(basename "$program" .exe)"
problems=()
problem() { problems+=("$*"); }

sections="$("$objdump" -h "$program")"
! grep -q ' \.debug_' <<<"$sections" || problem "it is not stripped: it still has debug sections"
grep -q ' \.gnu_debuglink ' <<<"$sections" || problem "it has no debug link to its symbols"
link="$("$objdump" -s -j .gnu_debuglink "$program" 2>/dev/null | sed -n 's/^ [0-9a-f]* \(\([0-9a-f]\{2,8\} \?\)*\) *//p' | tr -d '\n' | tr -c '[:print:]' ' ' || true)"
grep -qF "$name.debug" <<<"$link" || problem "its debug link does not name $name.debug: [$link]"
[ -f "$symbols/$name.debug" ] || problem "its symbols $symbols/$name.debug are missing"
if [ -f "$symbols/$name.debug" ]; then
  "$objdump" -h "$symbols/$name.debug" | grep -q ' \.debug_info ' || problem "$symbols/$name.debug holds no debug information"
fi

if [ "$description" != - ]; then
  resources="$("$windres" -i "$program" -O rc 2>&1 || true)"
  manifest="$(sed -n '/RT_MANIFEST/,/^END/p' <<<"$resources")"
  [ -n "$manifest" ] || problem "it has no manifest"
  for wanted in 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' \
      '>PerMonitorV2' '>true/pm</dpiAware>' 'level=""asInvoker""'; do
    grep -qF "$wanted" <<<"$manifest" || problem "its manifest lacks $wanted"
  done
  # The icon group: width and height of each picture, as octal escapes.
  icons="$(sed -n '/RT_GROUP_ICON/,/^END/p' <<<"$resources")"
  for size in 16 24 32 48 256; do
    side="$(printf '\\%03o' $((size % 256)))"
    grep -qF "\"$side$side\\000\\000\"" <<<"$icons" || problem "its icon has no ${size}x$size picture"
  done
  info="$(sed -n '/VERSIONINFO/,/^END/p' <<<"$resources")"
  IFS=. read -r major minor patch tweak <<<"$version"
  numbers="${major:-0}, ${minor:-0}, ${patch:-0}, ${tweak:-0}"
  grep -qF "FILEVERSION $numbers" <<<"$info" || problem "its file version is not $numbers: $(grep VERSION <<<"$info" | head -n 2)"
  grep -qF "PRODUCTVERSION $numbers" <<<"$info" || problem "its product version is not $numbers"
  for value in "\"FileVersion\", \"$version\"" "\"ProductVersion\", \"$version\"" \
      "\"OriginalFilename\", \"$name.exe\""; do
    grep -qF "$value" <<<"$info" || problem "its version information lacks $value"
  done
  # windres writes text beyond ASCII as UTF-16 escapes.
  escaped="$(python3 -c 'import sys; print("L\"" + "".join(c if ord(c) < 128 else "\\x%04x" % ord(c) for c in sys.argv[1]) + "\"")' "$description")"
  grep -qF "\"FileDescription\", $escaped" <<<"$info" || grep -qF "\"FileDescription\", \"$description\"" <<<"$info" ||
    problem "its description is not $description: $(grep FileDescription <<<"$info")"
fi

if [ ${#problems[@]} -gt 0 ]; then
  echo "$program:" >&2
  printf '  %s\n' "${problems[@]}" >&2
  exit 1
fi
echo "$program carries what it should"
