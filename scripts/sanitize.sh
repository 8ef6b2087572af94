#!/usr/bin/env bash
# The checked build: the core, its unit tests and the fuzz targets compiled by
# clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
# coverage, in build-sanitize/ (or $VITRINE_SANITIZE_BUILD_DIR). Runs the unit
# tests there and each fuzz target for VITRINE_FUZZ_SECONDS (default 4) on its
# seed corpus. The windows and their display tests are left to the main build.
# Extra arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
source "$root/scripts/sanitizer_env.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DVITRINE_SANITIZE=ON -DVITRINE_BUILD_FUZZ=ON -DVITRINE_FUZZ_SECONDS="${VITRINE_FUZZ_SECONDS:-4}" \
  -DVITRINE_BUILD_GUI=OFF -DVITRINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 -L 'unit|fuzz' "$@"
