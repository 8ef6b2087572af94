#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first in the main
# build, then in the checked build of scripts/sanitize.sh (the unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a few seconds of each
# fuzz target). The window smoke tests (label "display") start a virtual X
# server per case, as do the Wine tests of the setup launcher (label
# "windows"); without a display one is started here as well, for anything
# else that needs one. VITRINE_BUILD_DIR, VITRINE_BUILD_TYPE and
# VITRINE_PROGRAM_DIR are those of build.sh, VITRINE_SANITIZE_BUILD_DIR and
# VITRINE_FUZZ_SECONDS those of sanitize.sh; VITRINE_SKIP_SANITIZE=1 leaves the
# checked build out. Arguments go to both ctest runs (e.g. -R layers, -L unit).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ]; then
  source "$root/scripts/xvfb.sh"
  start_xvfb
fi
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@")
if [ "${VITRINE_SKIP_SANITIZE:-0}" != 1 ]; then
  bash "$root/scripts/sanitize.sh" "$@"
fi
