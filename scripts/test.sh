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
# them out.
#
# Once both builds are done, the test stages (native, sanitizer, thread
# checker, Windows) run side by side on a machine with cores to spare (eight
# or more), one after another on a smaller one, where running them together
# would only make each wait for the others; VITRINE_SIDE_BY_SIDE=1 or 0
# chooses. Side by side, each stage writes to its own log under
# <build>/stage-logs/, printed whole as the stage ends. At the end (and when a
# stage fails) it prints how long each stage took.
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
# time_line <name> <begin ns> <end ns> [note]: one line of the stage times.
time_line() {
  printf '%-30s %7.1f s%s' "$1" "$((($3 - $2) / 1000000))e-3" "${4:+  ($4)}"
}
# stage <name> <command...>: runs one stage and keeps how long it took.
stage() {
  local name="$1" begin end status=0
  shift
  begin="$(date +%s%N)"
  "$@" || status=$?
  end="$(date +%s%N)"
  stage_times+=("$(time_line "$name" "$begin" "$end" "$([ "$status" = 0 ] || echo "failed: $status")")")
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
sanitizer_tests() { bash "$root/scripts/sanitize.sh" "$@"; }
thread_checker_tests() { bash "$root/scripts/sanitize-thread.sh" "$@"; }
windows_tests() { bash "$root/scripts/test-windows.sh" "$@"; }
# Each entry: the stage's name, then the function that runs it.
test_stages=("native tests|native_tests")
if [ "${VITRINE_SKIP_SANITIZE:-0}" != 1 ]; then
  test_stages+=("sanitizer build and tests|sanitizer_tests"
    "thread checker build and tests|thread_checker_tests")
fi
if [ "$windows" = 1 ]; then
  test_stages+=("Windows tests|windows_tests")
fi

side_by_side="${VITRINE_SIDE_BY_SIDE:-}"
if [ -z "$side_by_side" ]; then
  side_by_side=0
  [ "$(nproc)" -lt 8 ] || side_by_side=1
fi

if [ "$side_by_side" != 1 ]; then
  for entry in "${test_stages[@]}"; do
    stage "${entry%%|*}" "${entry#*|}" "$@"
  done
  exit 0
fi

logs="$build/stage-logs"
rm -rf "$logs"
mkdir -p "$logs"
declare -A stage_of_pid=()
together_begin="$(date +%s%N)"
for i in "${!test_stages[@]}"; do
  entry="${test_stages[$i]}"
  (
    stage_times=()
    trap - EXIT
    status=0
    stage "${entry%%|*}" "${entry#*|}" "$@" || status=$?
    printf '%s\n' "${stage_times[@]}" >"$logs/$i.time"
    exit "$status"
  ) >"$logs/$i.log" 2>&1 &
  stage_of_pid[$!]="$i"
done

failed=0
while [ ${#stage_of_pid[@]} -gt 0 ]; do
  status=0
  wait -n -p finished "${!stage_of_pid[@]}" || status=$?
  i="${stage_of_pid[$finished]}"
  unset "stage_of_pid[$finished]"
  entry="${test_stages[$i]}"
  echo "======== ${entry%%|*} $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)")"
  cat "$logs/$i.log"
  stage_times+=("$(cat "$logs/$i.time" 2>/dev/null || echo "${entry%%|*}: no time recorded")")
  [ "$status" = 0 ] || failed=1
done
together_end="$(date +%s%N)"
stage_times+=("$(time_line "test stages, side by side" "$together_begin" "$together_end")")
exit "$failed"
