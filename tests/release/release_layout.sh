#!/usr/bin/env bash
# release_layout.sh <release script> <build folder> <stage> <setup.exe> <LumoraInst.exe> <work folder>
#
# Writes the Windows distribution from the build as it is and checks it as
# whoever receives it would: the checksums verify, the disc holds the
# launcher and the installer as built, and the zip unpacks into one folder
# holding exactly the files the installer ships, byte for byte.
set -euo pipefail
release_script="$1"
build="$2"
stage="$3"
setup="$4"
installer="$5"
work="$6"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
out="$work/release"
VITRINE_BUILD_DIR="$build" bash "$release_script" --no-build "$out" >"$work/release.log" 2>&1 ||
  fail "the release script failed: $(tail -n 5 "$work/release.log")"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/windows/cross/CMakeCache.txt")"
name="Lumora-$version"
(cd "$out" && find . -type f | sort) >"$work/files"
printf '%s\n' "./$name-program.zip" "./$name/LumoraInst.exe" "./$name/setup.exe" ./SHA256SUMS | sort >"$work/expected"
diff -u "$work/expected" "$work/files" >&2 || fail "the distribution holds other files than expected"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "the checksums do not verify"
[ "$(wc -l <"$out/SHA256SUMS")" = 3 ] || fail "SHA256SUMS does not list the three files"
cmp -s "$setup" "$out/$name/setup.exe" || fail "setup.exe is not the one built"
cmp -s "$installer" "$out/$name/LumoraInst.exe" || fail "LumoraInst.exe is not the one built"

mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$out/$name-program.zip") || fail "the zip does not unpack"
[ "$(ls "$work/unpacked")" = Lumora ] || fail "the zip does not hold one folder Lumora: $(ls "$work/unpacked")"
diff -r "$stage" "$work/unpacked/Lumora" >&2 || fail "the zip's folder differs from what the installer ships"
for program in vitrine.exe vitrine-cli.exe; do
  if x86_64-w64-mingw32-objdump -h "$work/unpacked/Lumora/$program" | grep -q '\.debug_info'; then
    fail "$program in the zip is not stripped"
  fi
done
echo "the distribution of $version in $out is complete and verifies"
