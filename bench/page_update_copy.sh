#!/usr/bin/env bash
# The plain-copy baseline for page_update_bench: copies the folder of 1,000
# pages that page_update_bench leaves in $TMPDIR/vitrine-bench/pages (or the
# folder given as $1) with `cp -r` three times, and prints the time of each
# copy, without and with a sync of the copy.
set -euo pipefail
src="${1:-${TMPDIR:-/tmp}/vitrine-bench/pages}"
[ -d "$src" ] || { echo "run build/bench/page_update_bench first, or name a folder" >&2; exit 1; }
dst="$(mktemp -d)"
trap 'rm -rf "$dst"' EXIT
for i in 1 2 3; do
  start=$(date +%s%N)
  cp -r "$src" "$dst/copy"
  end=$(date +%s%N)
  sync -f "$dst"
  synced=$(date +%s%N)
  echo "cp -r $i: $(( (end - start) / 1000000 )) ms (with sync: $(( (synced - start) / 1000000 )) ms)"
  rm -rf "$dst/copy"
done
