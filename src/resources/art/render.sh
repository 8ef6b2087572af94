#!/usr/bin/env bash
# Renders the picture resources from the SVG sources in this folder into
# ../bitmaps (BMP, as the dialogs use them) and ../icons (PNG with
# transparency). Needs rsvg-convert (librsvg2-bin) and ImageMagick; run it
# after changing a source and commit the results.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out_bitmaps="$here/../bitmaps"
out_icons="$here/../icons"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The dialog face colour behind the pictures' rounded corners.
face='#f0f0f0'

bitmap() { # <number> <colour option...>
  local n="$1"; shift
  rsvg-convert "$here/bitmap_$n.svg" -o "$tmp/$n.png"
  convert "$tmp/$n.png" -background "$face" -alpha remove -alpha off "$@" "BMP3:$out_bitmaps/bitmap_$n.bmp"
}

bitmap 141 -colors 256 -type Palette -compress None
bitmap 143 -type TrueColor
bitmap 147 -type TrueColor
rsvg-convert "$here/icon_128.svg" -o "$out_icons/icon_128.png"
echo "rendered into $out_bitmaps and $out_icons"
