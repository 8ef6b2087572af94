#!/usr/bin/env bash
# Cross-builds the setup launcher for Windows with mingw-w64 into
# build/windows-setup (or $VITRINE_WINDOWS_SETUP_BUILD_DIR): setup.exe, and
# the programs its tests run beside it under Wine (LumoraInst.exe, the
# installer's stand-in, and window_probe.exe), all in its bin/ folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_WINDOWS_SETUP_BUILD_DIR:-${VITRINE_BUILD_DIR:-$root/build}/windows-setup}"
if ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "The mingw-w64 tool chain is not installed (scripts/install-deps.sh installs it)." >&2
  exit 1
fi
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE="${VITRINE_BUILD_TYPE:-RelWithDebInfo}" \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/bin" \
  -DVITRINE_SETUP_ONLY=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
