#!/usr/bin/env bash
# Renders the launcher's class icons from setup_icon.svg: 107 the large one
# (32 and 48 pixels), 108 the small one (16 pixels). Needs ImageMagick; run it
# after changing the source and commit the results.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for size in 16 32 48; do
  convert -background none -density $((96 * size / 32)) "$here/setup_icon.svg" -resize "${size}x${size}" "PNG32:$tmp/$size.png"
done
convert "$tmp/32.png" "$tmp/48.png" "$here/setup_107.ico"
convert "$tmp/16.png" "$here/setup_108.ico"
echo "rendered $here/setup_107.ico and $here/setup_108.ico"
