#!/usr/bin/env bash
# Renders the Windows programs' icon, ../windows/vitrine.ico, from the program
# icon's source icon_128.svg: one picture per size Windows asks for (lists,
# the taskbar, the title bar, Explorer's views, high-DPI screens), each kept
# as PNG inside the icon file, as Windows reads them since Vista. Needs
# rsvg-convert (librsvg2-bin) and Python; run it after changing the source
# and commit the result.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
pictures=()
for size in 16 20 24 32 40 48 64 256; do
  rsvg-convert -w "$size" -h "$size" "$here/icon_128.svg" -o "$tmp/$size.png"
  pictures+=("$size:$tmp/$size.png")
done
python3 - "$here/../windows/vitrine.ico" "${pictures[@]}" <<'PY'
import struct, sys
output, entries = sys.argv[1], [a.split(":", 1) for a in sys.argv[2:]]
images = [(int(size), open(path, "rb").read()) for size, path in entries]
header = struct.pack("<HHH", 0, 1, len(images))
offset = len(header) + 16 * len(images)
directory, data = b"", b""
for size, png in images:
    side = 0 if size == 256 else size  # 0 stands for 256 in an icon directory
    directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
    data += png
open(output, "wb").write(header + directory + data)
PY
echo "rendered $here/../windows/vitrine.ico"
