#!/usr/bin/env bash
# Configures and builds Vitrine.
#   VITRINE_BUILD_DIR    the build folder (default: build/ in the source tree)
#   VITRINE_BUILD_TYPE   the CMake build type (default: RelWithDebInfo)
#   VITRINE_PROGRAM_DIR  the ready program folder the program is built into
#                        (default: program/ in the build folder; once given,
#                        the build folder keeps it)
# Only the native build: Vitrine for Windows has its own script
# (scripts/build-windows.sh), which the test command runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
settings=(-DCMAKE_BUILD_TYPE="${VITRINE_BUILD_TYPE:-RelWithDebInfo}")
if [ -n "${VITRINE_PROGRAM_DIR:-}" ]; then
  settings+=(-DVITRINE_PROGRAM_DIR="$(realpath -m "$VITRINE_PROGRAM_DIR")")
fi
cmake -S "$root" -B "$build" -G Ninja "${settings[@]}" >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
