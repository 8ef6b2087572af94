#!/usr/bin/env bash
# The checked build: the core (text, platform and the domain layers), its unit
# tests and the fuzz targets, compiled by clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage, in build-sanitize/ (or
# $VITRINE_SANITIZE_BUILD_DIR). Runs the unit tests there and each fuzz target
# for VITRINE_FUZZ_SECONDS (default 4) on its seed corpus. Extra arguments go
# to ctest.
#
# VITRINE_SANITIZE_WINDOWS=1 builds the windows too (in build-sanitize-windows/)
# and also runs the window smoke tests, with full stacks for the leak checker
# so that the system libraries' suppressions match: several minutes more.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/sanitizer_env.sh"
if [ "${VITRINE_SANITIZE_WINDOWS:-0}" = 1 ]; then
  build="${VITRINE_SANITIZE_BUILD_DIR:-$root/build-sanitize-windows}"
  core_only=OFF gui=ON labels='unit|fuzz|display'
  export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
else
  build="${VITRINE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
  core_only=ON gui=OFF labels='unit|fuzz'
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DVITRINE_SANITIZE=ON -DVITRINE_BUILD_FUZZ=ON -DVITRINE_FUZZ_SECONDS="${VITRINE_FUZZ_SECONDS:-4}" \
  -DVITRINE_BUILD_CORE_ONLY=$core_only -DVITRINE_BUILD_GUI=$gui -DVITRINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cd "$build"
ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300 -L "$labels" "$@"
