#!/usr/bin/env bash
# Configures and builds Vitrine into build/ (or $VITRINE_BUILD_DIR), and, when
# the mingw-w64 tool chain is installed, the Windows setup launcher into
# build/windows-setup.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VITRINE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
if command -v x86_64-w64-mingw32-g++ >/dev/null; then
  bash "$root/scripts/build-windows-setup.sh"
fi
