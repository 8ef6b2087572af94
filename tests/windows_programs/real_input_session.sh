# shellcheck shell=bash
# Sourced by the real-input cases of tests/real_input/ when they drive
# vitrine.exe under Wine (REAL_INPUT_SESSION names this file): run in a Wine
# session of their own with a window manager (scripts/windows/session.sh
# --window-manager), they find the same helpers (driving.sh) as against the
# native program; what differs on Windows is here.
#
# openbox draws the frames of the program's windows here, as it does for the
# native program: the X window of each is then its client area, and the
# title bar and the close box are the window manager's.
here_real_input="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../installer/installer_session.sh
source "$here_real_input/../installer/installer_session.sh"
# shellcheck source=../real_input/driving.sh
source "$here_real_input/../real_input/driving.sh"
PROGRAM_CLASS=vitrine.exe

# start_session <program folder> <screenshot folder> [profile lines]: the
# program folder copied to C:\shop with a configured shop profile, whose
# lines end in CR LF as the program writes them on Windows.
start_session() {
  local program="$1" extra="${3:-}"
  SHOTS="$2"
  mkdir -p "$SHOTS"
  in_session
  wine_logged 30 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d Y /f ||
    fail "could not let the window manager draw the frames"
  SHOP="$(unix_path 'C:\shop')"
  mkdir -p "$SHOP"
  cp -r "$program/." "$SHOP/"
  rm -f "$SHOP/vitrine.ini" "$SHOP/product.dat" "$SHOP/plugin.log"
  printf '[Tessera]\r\nAccount=0\r\nUserID=12345\r\n%b[Splash]\r\nStartup=0\r\n' "${extra//\\n/\\r\\n}" >"$SHOP/vitrine.ini"
  trap 'kill "${PROGRAM_PID:-}" 2>/dev/null || true' EXIT
}

run_cli() {
  wine_logged 60 wine 'C:\shop\vitrine-cli.exe' --program-folder 'C:\shop' "$@"
}

program_path() {
  printf 'C:\\shop\\%s' "$1"
}

start_program() {
  (cd "$SHOP" && exec wine ./vitrine.exe) </dev/null >>"$WINE_LOG" 2>&1 &
  PROGRAM_PID=$!
}

program_running() {
  kill -0 "$PROGRAM_PID" 2>/dev/null
}

# pick_pages_folder: the system's folder picker, which Wine captions itself
# whatever title the program asks for; the folder's path typed into its name
# field and Enter, as a user who knows where the pages are does.
pick_pages_folder() {
  local browser
  browser="$(wait_window "Select Folder")"
  xdotool windowactivate --sync "$browser" 2>/dev/null || true
  timeout 10 xdotool type --delay 30 "$(program_path pages)" || fail "could not type into the folder picker"
  xdotool key Return
}
