#!/usr/bin/env bash
# Configures and builds Vitrine.
#   VITRINE_BUILD_DIR    the build folder (default: build/ in the source tree)
#   VITRINE_BUILD_TYPE   the CMake build type (default: RelWithDebInfo)
#   VITRINE_PROGRAM_DIR  the ready program folder the program is built into
#                        (default: program/ in the build folder; once given,
#                        the build folder keeps it)
# When the mingw-w64 tool chain is installed it also cross-builds the Windows
# setup launcher into build/windows-setup.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
settings=(-DCMAKE_BUILD_TYPE="${VITRINE_BUILD_TYPE:-RelWithDebInfo}")
if [ -n "${VITRINE_PROGRAM_DIR:-}" ]; then
  settings+=(-DVITRINE_PROGRAM_DIR="$(realpath -m "$VITRINE_PROGRAM_DIR")")
fi
cmake -S "$root" -B "$build" -G Ninja "${settings[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
if command -v x86_64-w64-mingw32-g++ >/dev/null; then
  bash "$root/scripts/build-windows-setup.sh"
fi
