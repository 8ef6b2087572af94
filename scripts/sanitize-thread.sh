#!/usr/bin/env bash
# The thread-checked build: the core (text, platform and the domain layers)
# and its unit tests, compiled by clang with ThreadSanitizer, in build-tsan/
# (or $VITRINE_TSAN_BUILD_DIR). Runs the unit tests there; any data race stops
# the test with both stacks. Extra arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_TSAN_BUILD_DIR:-$root/build-tsan}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DVITRINE_SANITIZE_THREAD=ON -DVITRINE_BUILD_CORE_ONLY=ON -DVITRINE_BUILD_GUI=OFF -DVITRINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cd "$build"
ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300 -L unit "$@"
