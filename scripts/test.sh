#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first in the main
# build, then in the checked build of scripts/sanitize.sh (the unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a few seconds of each
# fuzz target), and in the thread-checked build of scripts/sanitize-thread.sh
# (the core's unit tests under ThreadSanitizer). The window smoke tests (label "display") start a virtual X
# server per case; without a display one is started here as well, for
# anything else that needs one. VITRINE_BUILD_DIR, VITRINE_BUILD_TYPE and
# VITRINE_PROGRAM_DIR are those of build.sh, VITRINE_SANITIZE_BUILD_DIR and
# VITRINE_FUZZ_SECONDS those of sanitize.sh; VITRINE_SKIP_SANITIZE=1 leaves the
# checked builds out. Arguments go to every ctest run (e.g. -R layers, -L unit).
# When the mingw-w64 tool chain is installed, Vitrine for Windows is built too
# (scripts/build-windows.sh) and its tests run under Wine
# (scripts/test-windows.sh, with the same arguments); VITRINE_WINDOWS=0 leaves
# them out. At the end (and when a stage fails) it prints how long each stage
# took.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"

stage_times=()
print_stage_times() {
  [ ${#stage_times[@]} -gt 0 ] || return 0
  echo "Stage times:"
  printf '  %s\n' "${stage_times[@]}"
}
trap print_stage_times EXIT
# stage <name> <command...>: runs one stage and keeps how long it took.
stage() {
  local name="$1" begin end status=0
  shift
  begin="$(date +%s%N)"
  "$@" || status=$?
  end="$(date +%s%N)"
  stage_times+=("$(printf '%-28s %7.1f s%s' "$name" "$(((end - begin) / 1000000))e-3" \
    "$([ "$status" = 0 ] || echo "  (failed: $status)")")")
  return "$status"
}

windows=0
if [ "${VITRINE_WINDOWS:-1}" != 0 ] && command -v x86_64-w64-mingw32-g++ >/dev/null; then
  windows=1
fi
native_tests() {
  (cd "$build" && ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300 "$@")
}

stage "install" bash "$root/scripts/install-deps.sh"
stage "native build" bash "$root/scripts/build.sh"
if [ "$windows" = 1 ]; then
  stage "Windows build" bash "$root/scripts/build-windows.sh"
fi
if [ -z "${DISPLAY:-}" ]; then
  source "$root/scripts/xvfb.sh"
  start_xvfb
  trap 'kill "$XVFB_PID" 2>/dev/null || true; print_stage_times' EXIT
fi
stage "native tests" native_tests "$@"
if [ "${VITRINE_SKIP_SANITIZE:-0}" != 1 ]; then
  stage "sanitizer build and tests" bash "$root/scripts/sanitize.sh" "$@"
  stage "thread checker build and tests" bash "$root/scripts/sanitize-thread.sh" "$@"
fi
if [ "$windows" = 1 ]; then
  stage "Windows tests" bash "$root/scripts/test-windows.sh" "$@"
fi
