#!/usr/bin/env bash
# no_test_hooks_test.sh <nm> <program> <hooks header> <screenshot check header>
# The shipped program holds none of the test hooks: no function that clicks,
# types, answers message boxes or takes screenshots in its windows. The names
# are those the hooks' headers declare.
set -euo pipefail
nm_tool="$1" program="$2"
shift 2
mapfile -t hooks < <(grep -hoE '\b[A-Za-z]+\(' "$@" | tr -d '(' |
  grep -E '^(Wx|SaveWx|InspectWx|LooksBlank)' | sort -u)
[ "${#hooks[@]}" -gt 10 ] || { echo "found too few hook names in $*" >&2; exit 1; }
symbols="$("$nm_tool" -C "$program")"
[ -n "$symbols" ] || { echo "$program has no symbols to look through" >&2; exit 1; }
found=0
for hook in "${hooks[@]}"; do
  if grep -qE "(^| |::)$hook\(" <<<"$symbols"; then
    echo "$program holds the test hook $hook" >&2
    found=1
  fi
done
exit "$found"
