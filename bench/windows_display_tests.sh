#!/usr/bin/env bash
# windows_display_tests.sh [jobs]
#
# Times the Windows build's display cases (CTest label "display" in
# build/windows/cross) two ways, on the same test programs in the same run:
#   one at a time on one shared virtual display, in the shared prefix and
#   Wine server (how they ran before each had a session of its own);
#   each in a Wine session of its own, <jobs> side by side (default: every
#   core), as the test command runs them.
# Prints both wall-clock times. Needs the Windows build (scripts/build-windows.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cross="${VITRINE_BUILD_DIR:-$root/build}/windows/cross"
jobs="${1:-$(nproc)}"
[ -f "$cross/CTestTestfile.cmake" ] || { echo "build Vitrine for Windows first (scripts/build-windows.sh)" >&2; exit 1; }
cases="$(mktemp)"
trap 'rm -f "$cases"' EXIT
(cd "$cross" && ctest -L display --show-only=json-v1) >"$cases"

source "$root/scripts/xvfb.sh"
source "$root/scripts/windows/wine_session.sh"
(
  unset DISPLAY
  start_xvfb
  trap 'stop_shared_wine_server; kill "$XVFB_PID" 2>/dev/null || true' EXIT
  prefix="$(sed -n 's/^VITRINE_WINE_PREFIX:PATH=//p' "$cross/CMakeCache.txt")"
  start_shared_wine_server "$prefix"
  begin="$(date +%s%N)"
  python3 - "$cases" <<'PY'
import json, os, subprocess, sys
tests = json.load(open(sys.argv[1]))["tests"]
environment = {k: v for k, v in os.environ.items() if k != "VITRINE_WINE_SESSION"}
failed = 0
for test in tests:
    folder = next((p["value"] for p in test.get("properties", []) if p["name"] == "WORKING_DIRECTORY"), None)
    result = subprocess.run(test["command"], cwd=folder, env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if result.returncode != 0:
        failed += 1
        print("failed one at a time:", test["name"], file=sys.stderr)
print(f"{len(tests)} display cases, {failed} failed")
PY
  end="$(date +%s%N)"
  echo "one at a time, one shared display and Wine server: $(((end - begin) / 1000000)) ms"
)
begin="$(date +%s%N)"
(cd "$cross" && ctest -L display --parallel "$jobs" >/dev/null) || echo "some display cases failed in sessions" >&2
end="$(date +%s%N)"
echo "each in a session of its own, $jobs side by side: $(((end - begin) / 1000000)) ms"
echo "(load average: $(cut -d' ' -f1-3 /proc/loadavg))"
