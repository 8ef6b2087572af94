#!/usr/bin/env bash
# Runs the tests of the Windows build (scripts/build-windows.sh) under Wine:
# CTest label "windows" in build/windows/cross. The tests without windows
# share one Wine server and prefix, on a virtual display of their own; every
# test that opens windows has a Wine session of its own (a prefix copy, a
# display, a server: scripts/windows/wine_session.sh), so all run in
# parallel; among them the program itself, started from its program folder
# (windows_program.screenshots). Arguments go to ctest.
set -euo pipefail
# Debian's Wine has no preloader to reserve the memory a Windows process needs
# before anything else is placed; with address randomisation the heap now and
# then lands there and a program cannot start ("failed to map the shared user
# data"). Everything under this script runs with a fixed layout instead,
# where the system allows it.
if (((0x$(cat /proc/self/personality) & 0x40000) == 0)) && setarch "$(uname -m)" -R true 2>/dev/null; then
  exec setarch "$(uname -m)" -R bash "${BASH_SOURCE[0]}" "$@"
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VITRINE_BUILD_DIR:-$root/build}"
win="$build/windows"
source "$root/scripts/xvfb.sh"
source "$root/scripts/windows/wine_session.sh"
unset DISPLAY
start_xvfb
trap 'stop_shared_wine_server; kill "$XVFB_PID" 2>/dev/null || true' EXIT
start_shared_wine_server "$win/wineprefix"
# Cases not yet made to hold on Windows, left out by name until they are
# (with the reason for each):
# - a chunked reply whose connection closes before the last chunk: Wine's
#   WinHTTP reports it as a reply that ended (no length was announced, so the
#   transport cannot tell); Windows' own is to report the broken connection.
# - the build machine's own programs (Python's csv module and pty, patch, git) as
#   children of a test: Wine starts a native program without a process handle
#   or a pipe to its output, so a test cannot wait for it or read it; these
#   run in the native build.
# - a child on a Shift-JIS console: Wine gives a test process a console that
#   has no code page and takes none (SetConsoleOutputCP fails, AllocConsole
#   is refused, and a console made anew hangs the run).
pending=(
  'TransportTest\.ChunkedReplyCutShortIsNoReply'
  'Encodings/CsvEncodingTest\.ExportIsReadBackByPythonFieldForField/[A-Za-z0-9]+'
  'CliTest\.FormulaLikeCellsReachTheSpreadsheetAsTextAndComeBackUnchanged'
  'UpdateTest\.ProgressShowsOnATerminalOnly'
  'UpdateTest\.TheDiffOnATerminalIsShownInItsEncoding'
  'Encodings/PatchTest\.AppliedInTheSiteFolderGivesWhatTheUpdateWrites/[A-Za-z0-9]+'
  'LineDiff\.PatchTurnsTheOldTextIntoTheNewOne'
  'UpdateTest\.MessagesAreWrittenInTheTerminalsEncoding'
)
leave_out=()
if [ "${#pending[@]}" -gt 0 ]; then
  leave_out=(-E "^($(IFS='|'; echo "${pending[*]}"))( |\$)")
fi
echo "Windows tests left out until they hold there: ${#pending[@]} (see scripts/test-windows.sh)"
cd "$win/cross"
ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300 -L windows "${leave_out[@]}" "$@"
