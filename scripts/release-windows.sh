#!/usr/bin/env bash
# release-windows.sh [--no-build] [<folder>]: writes the Windows distribution
# into <folder> (default build/windows/release, or
# $VITRINE_BUILD_DIR/windows/release), after bringing the Windows build up to
# date (scripts/build-windows.sh; --no-build takes it as it is):
#
#   Lumora-<version>/setup.exe        what the owner starts: it finds
#   Lumora-<version>/LumoraInst.exe   HomePage Builder and starts the installer
#                                     beside it with the plug-in folder
#   Lumora-<version>-program.zip      the program folder (stripped programs,
#                                     template set, read-me) in a folder Lumora/,
#                                     for a copy by hand
#   SHA256SUMS                        the SHA-256 of those three files, as
#                                     sha256sum writes and checks them
#
# <version> is the project's (project(Vitrine VERSION ...) in CMakeLists.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
cross="$build/windows/cross"
build_first=1
if [ "${1:-}" = --no-build ]; then
  build_first=0
  shift
fi
out="$(realpath -m "${1:-$build/windows/release}")"

[ "$build_first" = 0 ] || bash "$root/scripts/build-windows.sh"
[ -f "$cross/CMakeCache.txt" ] || { echo "release-windows: no Windows build in $cross (scripts/build-windows.sh)" >&2; exit 1; }

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$cross/CMakeCache.txt"; }
version="$(cache_value CMAKE_PROJECT_VERSION)"
installer="$(cache_value VITRINE_INSTALLER)"
stage="$(cache_value VITRINE_INSTALLER_STAGE)"
setup="$(cache_value VITRINE_PROGRAM_DIR)/setup.exe"
[ -n "$version" ] || { echo "release-windows: no project version in $cross/CMakeCache.txt" >&2; exit 1; }
for file in "$installer" "$setup" "$stage/vitrine.exe"; do
  [ -f "$file" ] || { echo "release-windows: $file is missing (is makensis installed? scripts/install-deps.sh)" >&2; exit 1; }
done

name="Lumora-$version"
rm -rf "$out"
mkdir -p "$out/$name"
cp "$setup" "$installer" "$out/$name/"

# The zip holds the installer's own staged files, so that a folder unpacked by
# hand carries the template checksums a later install upgrades by.
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp -r "$stage" "$folder/Lumora"
(cd "$folder" && cmake -E tar cf "$out/$name-program.zip" --format=zip -- Lumora)

(cd "$out" && sha256sum "$name/setup.exe" "$name/LumoraInst.exe" "$name-program.zip" >SHA256SUMS)
echo "The Windows distribution of $version is in $out:"
(cd "$out" && find . -type f | sort | sed 's|^\./|  |')
