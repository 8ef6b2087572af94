#!/usr/bin/env bash
# The plain-copy baseline for product_file_bench: copies a catalogue file of
# 100,000 records (the one product_file_bench leaves in
# $TMPDIR/vitrine-bench, or the file given as $1) five times and prints the time of each copy.
set -euo pipefail
src="${1:-${TMPDIR:-/tmp}/vitrine-bench/product.dat}"
[ -f "$src" ] || { echo "run build/bench/product_file_bench first, or name a file" >&2; exit 1; }
dst="$(mktemp -d)"
trap 'rm -rf "$dst"' EXIT
for i in 1 2 3 4 5; do
  start=$(date +%s%N)
  cp "$src" "$dst/copy.dat"
  sync "$dst/copy.dat"
  end=$(date +%s%N)
  echo "copy $i: $(( (end - start) / 1000000 )) ms"
  rm -f "$dst/copy.dat"
done
